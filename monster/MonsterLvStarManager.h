#pragma once
// Stand-in until its feature is built: the calls the rest of the game makes already go here.
#include "engine/core/Singleton.h"

class MonsterLvStarManager {
public:
    static MonsterLvStarManager& Instance() { return eng::Lazy<MonsterLvStarManager>::Get(); }
    // PENDING: the Monster level table
    void Init() {}
};
