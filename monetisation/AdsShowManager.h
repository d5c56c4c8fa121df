#pragma once
// The ad layer: pacing of interstitials at natural breaks of the game.
class AdsShowManager {
public:
    // PENDING: the ad layer's one instance, registered by its scene object; none until the ad layer exists
    static AdsShowManager* adsMgr;

    // PENDING: an interstitial request at a natural break, paced by the remote switches
    void ShowInterstitial();
    // PENDING: one interstitial opportunity after a park merge (the one-second notice panel, then the ad)
    void ShowPopAdWithLoad();
};
