#pragma once
// What the two skip pop-ups share: the time left of a countdown, a rewarded video that takes time
// off, and a finish-now button costing one gem per started 180 s, replaced by a free one in the
// last 10 s. The panel hides itself once nothing is left. UISkipDeveloping works on a car build of
// the market; UIGameSkipTime on whatever countdown its opener hands it.
#include "core/UIBase.h"

class SkipCountdownPanel : public UIBase {
public:
    static constexpr int OneGemDecSecond = 180;
    static constexpr int kFreeBelow = 10;
    static constexpr int kVideoSkipSeconds = 900;

    // ceil(seconds / 180) gems.
    static int GemCostFor(int seconds);

    void OnCreate(const std::string& UITag) override;
    void OnFocused() override;
    void Update() override;

    int GemCost() const { return gemCost_; }

protected:
    virtual int SecondsLeft() = 0;
    virtual bool ShowHandTip() = 0;
    virtual void OnFinishForGems() = 0;
    virtual void OnFinishFree() = 0;
    virtual void OnWatchedAd() = 0;
    // What the panel does on every show before its entry animation.
    virtual void BeforeEntry() {}

    // Refreshes the buttons, the time and the price; hides the panel when no time is left.
    void Reflesh();
    void Hide();

private:
    int gemCost_ = 0;
};
