#pragma once
// Two gem pop-ups: the gem reward tip shown after a payer credited gems (a video doubles them),
// and the result panels' more-gems offer.
#include <string>

#include "core/UIBase.h"

class UIGemRewardTip : public UIBase {
public:
    int GemCount = 0;
    bool HideCurrencyWithSelf = false;
    int VideoRate() const { return 2; }

    void OnCreate(const std::string& UITag) override;
    void OnFocused() override;
    void OnRefocused() override;
    void Update() override;
    void OnHide() override;
    void Claim();
    void ClaimByVideo();

protected:
    void ReceiveMessage() override;

private:
    bool claimedByVideo_ = false;
};

class UIGetMoreGems : public UIBase {
public:
    int GetedGems = 0;

    void OnCreate(const std::string& UITag) override;
    void OnFocused() override;
    void Update() override;
    void OnClose();

protected:
    void ReceiveMessage() override;

private:
    void ShowTips();
};
