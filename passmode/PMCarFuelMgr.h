#pragma once
// The Pass park copy's fuel total and reward share: the normal level buffs of every car id the
// copy owns plus its own fuel upgrade.
#include "park/CarFuelMgr.h"

class PMCarFuelMgr : public CarFuelTotals {
public:
    static PMCarFuelMgr& Instance();
    PMCarFuelMgr();
};
