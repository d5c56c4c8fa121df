#pragma once
// The no-ads offer panels: the limited offer with its countdown, the retry panel after a failed
// no-ads purchase, and the plain offer (which nothing opens).
#include <string>

#include "core/UIBase.h"

class UILimitedNoads : public UIBase {
public:
    void OnCreate(const std::string& UITag) override;
    void OnFocused() override;
    void Update() override;
    void OnHide() override;
    void OnClose();

private:
    void ShowTime();
    float bannerClock_ = 0;
};

// The pop-in and close both no-ads pop-ups share.
class NoadsPopup : public UIBase {
public:
    void OnCreate(const std::string& UITag) override;
    void OnFocused() override;
    void Update() override;
    void OnClose();
};

class UINoadsFailed : public NoadsPopup {
public:
    void Update() override;

protected:
    void ReceiveMessage() override;
};

class UINoads : public NoadsPopup {};
