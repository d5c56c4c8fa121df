#pragma once
// The one-second notice before an interstitial that comes after a park merge or a timed request:
// it shows the ad through the ad layer after one second of physics steps and hides itself. The
// park's automatic merge waits while it is open.
#include "core/UIBase.h"

class UIAdsShowTip : public UIBase {
public:
    static constexpr float kShowAfterSeconds = 1.0f;
    float TimeClock = 0;

    void OnFocused() override;
    void FixedUpdate() override;
};
