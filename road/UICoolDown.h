#pragma once
// The add-car cool-down panel, opened by a tap on the button's cover: it shows the time left and
// ends the cool-down after a rewarded ad; closing it raises the level button's hand hint once.
#include "core/UIBase.h"

class UICoolDown : public UIBase {
public:
    bool WatchedAd = false;
    float ClockTime = 0;

    void OnCreate(const std::string& UITag) override;
    void OnFocused() override;
    void Update() override;
    void OnHide() override;

private:
    void WriteTime();
    void OnClose();
};
