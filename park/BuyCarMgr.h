#pragma once
// Stand-in until its feature is built: the calls the rest of the game makes already go here.
#include "engine/core/Singleton.h"

class BuyCarMgr {
public:
    static BuyCarMgr& Instance() { return eng::Lazy<BuyCarMgr>::Get(); }
    // PENDING: the car market's prices and saved car builds
    void Init() {}
    // PENDING: the car market's build timers
    void Update() {}
};
