#pragma once
// The Monster fuel-upgrade level ("Monster_PlayerFuelLv") over the shared "Data/FuelUpgrade" table;
// the Monster fuel total reads its fuel. Nothing in play raises the level.
#include "park/CarFuelUpgradeMgr.h"

class MonsterCarFuelUpgradeMgr : public CarFuelUpgradeLadder {
public:
    static MonsterCarFuelUpgradeMgr& Instance();
    MonsterCarFuelUpgradeMgr();
};
