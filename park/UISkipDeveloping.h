#pragma once
// The pop-up that cuts a car build of the market short: a video takes 900 s off, gems (one per
// started 180 s) or, in the last 10 s, a free tap finish it. It is sent the car level on its own
// channel ("CarLv") after it is shown and reads that level's first build from the market every
// frame, so it follows the market's timer and hides itself once the build is done or gone.
// The Monster market's skip panel is the same panel with its own market and market panel.
#include <functional>
#include <string>

#include "park/SkipCountdownPanel.h"

class CarMarketStore;
struct DevelopingInfo;

struct SkipDevelopingConfig {
    std::string marketPanelTag;  // closed with this panel when gems are short: "UICarMarket"
};

struct SkipDevelopingHooks {
    std::function<CarMarketStore&()> market;
    // The hand hint on the finish-now button; hidden when empty.
    std::function<bool()> showFinishNowHandTip;
    // A finish-now button was used.
    std::function<void()> onFinishNowUsed;
};

class SkipDevelopingPanel : public SkipCountdownPanel {
public:
    SkipDevelopingPanel(SkipDevelopingConfig config, SkipDevelopingHooks hooks);

    void OnHide() override;

    int CarLv() const { return carLv_; }
    // The market's first build of CarLv; null when there is none.
    DevelopingInfo* GetDevelopingInfo() const;

protected:
    void ReceiveMessage() override;
    void BeforeEntry() override;
    int SecondsLeft() override;
    bool ShowHandTip() override;
    void OnFinishForGems() override;
    void OnFinishFree() override;
    void OnWatchedAd() override;

private:
    SkipDevelopingConfig config_;
    SkipDevelopingHooks hooks_;
    int carLv_ = 0;
};

class UISkipDeveloping : public SkipDevelopingPanel {
public:
    UISkipDeveloping();
};
