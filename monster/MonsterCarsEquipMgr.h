#pragma once
// Stand-in until its feature is built: the calls the rest of the game makes already go here.
#include "engine/core/Singleton.h"

class MonsterCarsEquipMgr {
public:
    static MonsterCarsEquipMgr& Instance() { return eng::Lazy<MonsterCarsEquipMgr>::Get(); }
    // PENDING: the equipped Monster car of each level
    void LoadConfig() {}
};
