#pragma once
// Stand-in until its feature is built: the calls the rest of the game makes already go here.
#include "engine/core/Singleton.h"

class GemVideoChanceMgr {
public:
    static GemVideoChanceMgr& Instance() { return eng::Lazy<GemVideoChanceMgr>::Get(); }
    // PENDING: the daily gem-video chances and their countdown
    void RefleshTime() {}
};
