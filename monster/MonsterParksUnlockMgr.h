#pragma once
// Stand-in until its feature is built: the calls the rest of the game makes already go here.
#include "engine/core/Singleton.h"

class MonsterParksUnlockMgr {
public:
    static MonsterParksUnlockMgr& Instance() { return eng::Lazy<MonsterParksUnlockMgr>::Get(); }
    // PENDING: the Monster slot-unlock countdown
    void Init() {}
    // PENDING: the Monster slot-unlock countdown's tick
    void UpdateTime() {}
};
