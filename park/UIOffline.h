#pragma once
// The older offline-earnings pop-up: claim the coins earned while away, or three times as much
// after a video. The coins fly to the coin counter before the panel closes.
#include <string>

#include "core/UIBase.h"

class UIOffline : public UIBase {
public:
    // The buttons have risen into place and no claim is flying yet.
    bool EnableClose = false;
    // The offline coins on offer.
    int RewardCount = 0;
    // The coins of the flight under way.
    int GetedCoinCount = 0;

    void OnCreate(const std::string& UITag) override;
    void OnFocused() override;
    void OnHide() override;

    void OnClose();
    // The video button's reward.
    void OnVideoReward();

private:
    void Claim(int coins);
    void FlyCoins();
    void FlightEnded();
};
