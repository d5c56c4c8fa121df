#pragma once
// Stand-in until its feature is built: the calls the rest of the game makes already go here.
#include "engine/core/Singleton.h"

class MonsterMergeCarUpgradeMgr {
public:
    static MonsterMergeCarUpgradeMgr& Instance() { return eng::Lazy<MonsterMergeCarUpgradeMgr>::Get(); }
    // PENDING: the Monster add-car progression
    void LoadConfig() {}
};
