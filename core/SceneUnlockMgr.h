#pragma once
// Stand-in until its feature is built: the calls the rest of the game makes already go here.
#include "engine/core/Singleton.h"

class SceneUnlockMgr {
public:
    static SceneUnlockMgr& Instance() { return eng::Lazy<SceneUnlockMgr>::Get(); }
    // PENDING: the road theme (City or Farm) and its saved unlock
    void Init() {}
};
