#pragma once
// The tap-to-continue result panels of runs that paid their coins as they ended: a star bar, the
// coins, a rewarded ad that pays them once (UITrelmFinished, UIMonsterFinished) or twice
// (UIFinished) more, and the way back. RecordRunFinishPanel is written once; each panel names its
// run, its bar, its counter, its extras and where it leads.
#include <functional>
#include <string>

#include "core/ChestStore.h"
#include "core/UIBase.h"
#include "engine/core/Math.h"
#include "road/RoadResult.h"

class RecordRunFinishPanel : public UIBase {
public:
    static constexpr float kRewardRise = 100;
    static constexpr float kRewardRiseTime = 0.5f;
    static constexpr float kFlyTime = 0.5f;
    static constexpr int kMarkStep = 10;

    bool EnableClose = false;
    int GetedCoinCount = 0;
    // 1 at creation: the first starred showing asks for an interstitial without the interval.
    int MustShowAd = 1;
    int PlayingLv = 0;
    int OneStarDistance = 0;
    int TwoStarDistance = 0;
    int ThreeStarDistance = 0;

    void OnCreate(const std::string& UITag) override;
    void OnFocused() override;
    // The currency bar comes back when this panel is on top again.
    void OnRefocused() override;
    void OnHide() override;
    void Update() override;

protected:
    struct Differences {
        int videoTimes;      // the video's reward shown as this many times the run's coins
        bool currencyBar;    // the currency bar (else the panel's coin counter) shows the balance
        bool failAd;         // a run without a star asks for the after-failure interstitial
        bool askRating;      // a starred run may ask for a store review
    };
    virtual Differences Config() const = 0;
    // The star bar: reset with the marks, then filled from the run.
    virtual void InitBar() = 0;
    virtual void FillBar(const RoadResult& r, std::function<void()> done) = 0;
    // What each panel adds when focused (labels, guides, hints).
    virtual void OnFocusedExtras(const RoadResult& /*r*/) {}
    virtual void OnVideoPaid() {}
    // The run that just ended, and where the panel leads once the coins have flown.
    virtual RoadResult ReadResult() const { return RoadResult::FromPlayManager(); }
    virtual void AfterFlight(int playingLv);
    // The interstitial asked for when the panel gains focus.
    virtual void RequestAd(const RoadResult& r);
    void ShowBalance(int coins);
    // The arrow over the first chest a won run left, once per install (flag saved under shownKey).
    void ShowChestGuideOnce(const ChestStore& store, const char* shownKey, const RoadResult& r);
    void HideChestGuides();

    RoadResult result_;

private:
    void ShowReward();
    void OnVideoReward();
    void FlyCoins();
    bool flying_ = false;
    eng::Vector3 rewardPlace_;
};

class UITrelmFinished : public RecordRunFinishPanel {
protected:
    Differences Config() const override { return {2, true, true, true}; }
    void InitBar() override;
    void FillBar(const RoadResult& r, std::function<void()> done) override;
    void OnFocusedExtras(const RoadResult& r) override;
    void ReceiveMessage() override;
};

class UIFinished : public RecordRunFinishPanel {
public:
    static constexpr float kLoadingTurn = -1.5f;
    void Update() override;

protected:
    Differences Config() const override { return {3, false, false, true}; }
    void InitBar() override;
    void FillBar(const RoadResult& r, std::function<void()> done) override;
    void OnFocusedExtras(const RoadResult& r) override;
    void OnVideoPaid() override;
};
