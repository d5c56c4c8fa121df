#pragma once
// The equipped colour of each car level of the Pass park copy ("PassMode_EachLvEquippedCarId"),
// over the normal merge table.
#include "park/CarsEquipMgr.h"

class PMCarsEquipMgr : public CarsEquipStore {
public:
    static PMCarsEquipMgr& Instance();
    PMCarsEquipMgr();
};
