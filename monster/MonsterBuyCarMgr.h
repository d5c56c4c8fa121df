#pragma once
// Stand-in until its feature is built: the calls the rest of the game makes already go here.
#include "engine/core/Singleton.h"

class MonsterBuyCarMgr {
public:
    static MonsterBuyCarMgr& Instance() { return eng::Lazy<MonsterBuyCarMgr>::Get(); }
    // PENDING: the Monster car market's builds
    void Init() {}
    // PENDING: the Monster car market's build timers
    void Update() {}
};
