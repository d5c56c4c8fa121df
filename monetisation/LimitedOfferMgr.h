#pragma once
// Stand-in until its feature is built: the calls the rest of the game makes already go here.
#include "engine/core/Singleton.h"

class LimitedOfferMgr {
public:
    static LimitedOfferMgr& Instance() { return eng::Lazy<LimitedOfferMgr>::Get(); }
    // PENDING: the limited offer's waiting time
    void Update() {}
};
