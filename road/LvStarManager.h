#pragma once
// Stand-in until its feature is built: the calls the rest of the game makes already go here.
#include "engine/core/Singleton.h"

class LvStarManager {
public:
    static LvStarManager& Instance() { return eng::Lazy<LvStarManager>::Get(); }
    // PENDING: the level table with its distance targets
    void Init() {}
};
