#pragma once
// Stand-in until its feature is built: the calls the rest of the game makes already go here.
#include "engine/core/Singleton.h"

class MonsterMergeInfoMgr {
public:
    static MonsterMergeInfoMgr& Instance() { return eng::Lazy<MonsterMergeInfoMgr>::Get(); }
    // PENDING: the Monster park store and its table
    void LoadConfig() {}
    // PENDING: the first Monster park of 18 slots
    void InitFirstPark() {}
};
