#pragma once
// Stand-in until its feature is built: the calls the rest of the game makes already go here.
#include "engine/core/Singleton.h"

class MonsterCarFuelMgr {
public:
    static MonsterCarFuelMgr& Instance() { return eng::Lazy<MonsterCarFuelMgr>::Get(); }
    // PENDING: the Monster fuel total
    void UpdateFuel() {}
};
