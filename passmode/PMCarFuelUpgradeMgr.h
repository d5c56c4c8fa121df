#pragma once
// The Pass park copy's fuel-upgrade level ("PassMode_PlayerFuelLv") over "Data/FuelUpgrade", its
// car-level requirement checked against the copy's own best level.
#include "park/CarFuelUpgradeMgr.h"

class PMCarFuelUpgradeMgr : public CarFuelUpgradeLadder {
public:
    static PMCarFuelUpgradeMgr& Instance();
    PMCarFuelUpgradeMgr();
};
