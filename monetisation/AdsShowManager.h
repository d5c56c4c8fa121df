#pragma once
// The ad layer every subsystem asks for interstitials, the banner and rewarded ads.
#include "engine/core/Singleton.h"

class AdsShowManager {
public:
    static AdsShowManager& Instance() { return eng::Lazy<AdsShowManager>::Get(); }
    // PENDING: banners may show (play time, no-ads purchase and the remote banner switch)
    bool EnableShowBanner() const { return false; }
};
