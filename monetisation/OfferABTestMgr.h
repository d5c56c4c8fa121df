#pragma once
// The offer switch: chooses, once per process when the home screen is created, between the
// four-bundle offer and the limited no-ads offer ("cfg_salePop_4in1_enable"), ticks the chosen
// one, answers whether it is on and opens its panel.
#include "engine/core/Singleton.h"

class OfferABTestMgr {
public:
    static OfferABTestMgr& Instance() { return eng::Lazy<OfferABTestMgr>::Get(); }

    bool Inited = false;
    bool cfg_salePop_4in1_enable = false;

    void Init();
    void Update();
    bool OfferEnable() const;
    // At once when delay <= 0, else after delay seconds of real time.
    void ShowOffer(float delay);
};
