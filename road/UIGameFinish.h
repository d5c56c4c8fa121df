#pragma once
// The result panels of a numbered level: both pay 1,000 coins and 70 piggy-bank energy when they
// open, show the journey picture, offer a rewarded ad for 2,000 coins more and return to the home
// screen with the park restored. UIGameFinish is the won level, UIGameFailed the lost one.
#include "core/UIBase.h"

class LevelResultPanel : public UIBase {
public:
    static constexpr int BaseReward = 1000;

    int RewardCount = 0;
    bool WatchedAd = false;
    float ClockTime = 0;

    void OnCreate(const std::string& UITag) override;
    void Update() override;
    void OnHide() override;

protected:
    // The piggy energy and the coins, paid once per showing: focus comes again on every show of
    // the panel, also while it is shown.
    void PayOnce();
    void ShowButtons(bool shown);
    // The buttons appear after the picture's reveal, or at once when no picture waits.
    void RevealThenShowButtons(std::function<void()> shown);
    void PayAdBonus();
    void BackHome();
    virtual bool BackKeyAllowed() const = 0;
    virtual void OnPiggyFilled(bool /*wasFull*/) {}

    bool paidThisShowing_ = false;
    bool piggyWasFull_ = false;
};

class UIGameFinish : public LevelResultPanel {
public:
    void OnFocused() override;
    // The body's pop-up; nothing plays it.
    void PopUp();

protected:
    bool BackKeyAllowed() const override;
};

class UIGameFailed : public LevelResultPanel {
public:
    void OnFocused() override;

protected:
    bool BackKeyAllowed() const override { return true; }
};
