#pragma once
// The ad layer every subsystem asks for interstitials, the banner, medium rectangles and rewarded
// ads. Every call goes through its one instance, registered by its scene object.
class AdsShowManager {
public:
    // PENDING: the ad layer's one instance, registered by its scene object; none until the ad layer exists
    static AdsShowManager* adsMgr;

    // PENDING: banners may show (play time, no-ads purchase and the remote banner switch)
    bool EnableShowBanner() const { return false; }
    // PENDING: the remote interstitial spacing ("cfg_ads_pop_intervalTime")
    float PopAdSpaceTime() const { return 0; }
    // PENDING: an interstitial request at a natural break, paced by the remote switches
    void ShowInterstitial();
    // PENDING: one interstitial opportunity after a park merge (the one-second notice panel, then the ad)
    void ShowPopAdWithLoad();
    // PENDING: the home screen's timed request (the notice panel when an interstitial is loaded)
    void ShowPopAdWithLoadDirectly() {}
    // PENDING: the bottom banner and its background strip
    void StartBanner(bool /*showSmartBanner*/) {}
    void ShowBannerBG() {}
    void HideSmartBanner() {}
    // PENDING: the medium-rectangle ad at the bottom or the top, hiding the banner meanwhile
    void ShowMrecOnly(bool /*inBottom*/) {}
    void HideMrecOnly() {}
};
