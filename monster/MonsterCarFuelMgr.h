#pragma once
// The Monster fuel total and reward share: the level buffs of every Monster truck owned so far
// plus the Monster fuel upgrade, recomputed at start-up and whenever a new truck is owned.
#include "park/CarFuelMgr.h"

class MonsterCarFuelMgr : public CarFuelTotals {
public:
    static MonsterCarFuelMgr& Instance();
    MonsterCarFuelMgr();
};
