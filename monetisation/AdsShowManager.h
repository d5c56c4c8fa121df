#pragma once
// The ad layer every subsystem asks for interstitials, the banner, medium rectangles and rewarded
// ads. Every call goes through its one instance, registered by its scene object.
class AdsShowManager {
public:
    // PENDING: the ad layer's one instance, registered when its scene object is created; none until the ad
    // layer exists
    static inline AdsShowManager* adsMgr = nullptr;

    // PENDING: banners may show (play time, no-ads purchase and the remote banner switch)
    bool EnableShowBanner() const { return false; }
    // PENDING: the remote interstitial spacing ("cfg_ads_pop_intervalTime")
    float PopAdSpaceTime() const { return 0; }
    // PENDING: an interstitial request at a natural break, paced by the remote ad settings
    void ShowInterstitial() {}
    // PENDING: an interstitial without waiting for the interval (the first starred result of a launch)
    void ShowPopAdDirectly() {}
    // PENDING: an interstitial after a lost run, on the remote after-failure interval
    void ShowPopAdOnFaile() {}
    // PENDING: one interstitial opportunity after a park merge (the one-second notice panel, then the ad)
    void ShowPopAdWithLoad() {}
    // PENDING: the home screen's timed request (the notice panel when an interstitial is loaded)
    void ShowPopAdWithLoadDirectly() {}
    // PENDING: the bottom banner and its background strip
    void StartBanner(bool /*showSmartBanner*/) {}
    void ShowBannerBG() {}
    // PENDING: the medium rectangle at the bottom (or top) in place of the banner
    void ShowMrecOnly(bool /*inBottom*/) {}
    // PENDING: the medium rectangles hidden and the banner brought back
    void HideMrecOnly() {}
    // PENDING: the bottom banner hidden while a full-screen pop-up is shown
    void HideSmartBanner() {}
    // PENDING: the saved ad switch ("EnableShowAds"; 1 switches ads on)
    void SetEnableShowAds(int /*value*/) {}
};
