#pragma once
// Stand-in until its feature is built: the calls the rest of the game makes already go here.
#include "engine/core/Singleton.h"

class CoolDownTimeMgr {
public:
    static CoolDownTimeMgr& Instance() { return eng::Lazy<CoolDownTimeMgr>::Get(); }
    // PENDING: the add-car cool-down countdown
    void Update() {}
};
