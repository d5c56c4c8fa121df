#pragma once
// The 48-hour premium bundle offer (the two dearest shop bundles), counted from the shop bundles'
// start stamp.
#include "engine/core/Singleton.h"

class LimitedOfferMgr {
public:
    static constexpr int OfferSeconds = 172800;

    static LimitedOfferMgr& Instance() { return eng::Lazy<LimitedOfferMgr>::Get(); }

    float OfferWaitedTime = 0;

    // Not both premium bundles bought, and fewer than 48 h since the start stamp.
    bool OfferEnable() const;
    bool HasOffer_1() const;
    // Seconds left of the 48 hours.
    int LeftSeconds() const;
    void Update();
};
