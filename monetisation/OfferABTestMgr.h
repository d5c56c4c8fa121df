#pragma once
// Stand-in until its feature is built: the calls the rest of the game makes already go here.
#include "engine/core/Singleton.h"

class OfferABTestMgr {
public:
    static OfferABTestMgr& Instance() { return eng::Lazy<OfferABTestMgr>::Get(); }
    // PENDING: the remote four-bundle switch "cfg_salePop_4in1_enable", read by Init
    bool cfg_salePop_4in1_enable = false;
    // PENDING: the offer variant's start (four-bundle offer or limited no-ads timer)
    void Init() {}
    // PENDING: the offer variant's tick (four-bundle offer or limited no-ads)
    void Update() {}
    // PENDING: the current offer is available; never until the offers exist
    bool OfferEnable() const { return false; }
    // PENDING: the current offer's panel, at once (delay <= 0) or after delay seconds of real time
    void ShowOffer(float /*delay*/) {}
};
