#pragma once
// The pop-up that offers to start the next locked slot's countdown, or to open that slot at once
// for a rewarded video (applied on the frame after the reward).
#include "core/UIBase.h"

class UIUnlockParkTip : public UIBase {
public:
    bool UnlockedByVideo = false;

    void OnCreate(const std::string& UITag) override;
    void OnFocused() override;
    void Update() override;
};
