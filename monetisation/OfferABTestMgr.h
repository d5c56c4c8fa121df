#pragma once
// Stand-in until its feature is built: the calls the rest of the game makes already go here.
#include "engine/core/Singleton.h"

class OfferABTestMgr {
public:
    static OfferABTestMgr& Instance() { return eng::Lazy<OfferABTestMgr>::Get(); }
    // PENDING: the offer variant's tick (four-bundle offer or limited no-ads)
    void Update() {}
};
