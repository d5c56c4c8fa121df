#pragma once
// Stand-in until its feature is built: the calls the rest of the game makes already go here.
#include "engine/core/Singleton.h"

class MonsterChestsMgr {
public:
    static MonsterChestsMgr& Instance() { return eng::Lazy<MonsterChestsMgr>::Get(); }
    // PENDING: the Monster chests
    void Init() {}
};
