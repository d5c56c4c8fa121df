#pragma once
// Stand-in for the ad layer: only the calls the park's panels make.
class AdsShowManager {
public:
    // PENDING: the ad layer's one instance, registered when its scene object is created; none until the ad
    // layer exists
    static AdsShowManager* adsMgr() { return nullptr; }
    // PENDING: an interstitial request at a natural break, paced by the remote ad settings
    void ShowInterstitial() {}
};
