#pragma once
// The pop-up that offers to start the next locked slot's countdown, or to open that slot at once
// for a rewarded video (applied on the frame after the reward).
#include <functional>

#include "core/UIBase.h"

class ParkUnlockTimer;

class UIUnlockParkTip : public UIBase {
public:
    UIUnlockParkTip();
    // The Monster prompt works on the Monster timer.
    explicit UIUnlockParkTip(std::function<ParkUnlockTimer&()> timer);

    bool UnlockedByVideo = false;

    void OnCreate(const std::string& UITag) override;
    void OnFocused() override;
    void Update() override;

private:
    std::function<ParkUnlockTimer&()> timer_;
};
