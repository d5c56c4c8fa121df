#pragma once
// The ad layer: interstitials at natural breaks, the banner and the medium rectangles. Only the
// calls the pop-ups make are declared here.
class AdsShowManager {
public:
    // PENDING: the ad layer's one instance, registered when its scene object is created; none until the ad
    // layer exists
    static inline AdsShowManager* adsMgr = nullptr;
    // PENDING: banners may show (play time, no-ads purchase and the remote banner switch)
    static bool EnableShowBanner() { return false; }

    // PENDING: an interstitial request at a natural break, paced by the remote ad settings
    void ShowInterstitial() {}
    // PENDING: the medium rectangle at the bottom (or top) in place of the banner
    void ShowMrecOnly(bool /*inBottom*/) {}
    // PENDING: the medium rectangles hidden and the banner brought back
    void HideMrecOnly() {}
    // PENDING: the bottom banner hidden while a full-screen pop-up is shown
    void HideSmartBanner() {}
};
