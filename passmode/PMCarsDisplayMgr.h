#pragma once
// The car ids the Pass park copy's collection shows ("PassMode_DisplayedCarIds").
#include "park/CarsDisplayMgr.h"

class PMCarsDisplayMgr : public CarsDisplayStore {
public:
    static PMCarsDisplayMgr& Instance();
    PMCarsDisplayMgr();
};
