#pragma once
// Stand-in until its feature is built: the calls the rest of the game makes already go here.
#include "engine/core/Singleton.h"

class SpecialEventTimeMgr {
public:
    static SpecialEventTimeMgr& Instance() { return eng::Lazy<SpecialEventTimeMgr>::Get(); }
    // PENDING: the Monster event window's saved stamps
    void Init() {}
    // PENDING: the Monster event window
    void UpdateTime() {}
};
