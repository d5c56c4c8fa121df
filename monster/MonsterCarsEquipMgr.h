#pragma once
// The equipped colour of each Monster truck level ("Monster_EachLvEquippedCarId"), over the
// Monster merge table.
#include "park/CarsEquipMgr.h"

class MonsterCarsEquipMgr : public CarsEquipStore {
public:
    using CarsEquipInfo = ::CarsEquipInfo;
    using EquipUnit = ::EquipUnit;

    static MonsterCarsEquipMgr& Instance();
    MonsterCarsEquipMgr();
};
