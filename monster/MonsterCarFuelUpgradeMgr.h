#pragma once
// Stand-in until its feature is built: the calls the rest of the game makes already go here.
#include "engine/core/Singleton.h"

class MonsterCarFuelUpgradeMgr {
public:
    static MonsterCarFuelUpgradeMgr& Instance() { return eng::Lazy<MonsterCarFuelUpgradeMgr>::Get(); }
    // PENDING: the Monster fuel upgrades
    void LoadConfig() {}
};
