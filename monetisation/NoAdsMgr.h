#pragma once
// Stand-in until its feature is built: the calls the rest of the game makes already go here.
#include "engine/core/Singleton.h"

class NoAdsMgr {
public:
    static NoAdsMgr& Instance() { return eng::Lazy<NoAdsMgr>::Get(); }
    // PENDING: the limited no-ads offer's start stamp and time left
    void Init() {}
    // PENDING: the limited no-ads offer's countdown
    void Update() {}
};
