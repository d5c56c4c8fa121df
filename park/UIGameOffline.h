#pragma once
// The offline-earnings pop-up: the coins earned while away and how full the offline cap is.
// "Close" takes the coins once; the video pays twice (on the frame after the reward). Either way
// the offline clock restarts at the claim.
#include "core/UIBase.h"

class UIGameOffline : public UIBase {
public:
    bool WatchedAd = false;
    int CoinCount = 0;

    void OnCreate(const std::string& UITag) override;
    void OnFocused() override;
    void Update() override;

    // One decimal when the value has a fraction ("0.5"), else a whole number ("2").
    static std::string GetFloatString(float value);

private:
    void OnClose();
    void OnWatchedAd();
};
