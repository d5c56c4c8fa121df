#pragma once
// Stand-in until its feature is built: the calls the rest of the game makes already go here.
#include "engine/core/Singleton.h"

class MonsterCarsDisplayMgr {
public:
    static MonsterCarsDisplayMgr& Instance() { return eng::Lazy<MonsterCarsDisplayMgr>::Get(); }
    // PENDING: the displayed Monster cars
    void LoadConfig() {}
};
