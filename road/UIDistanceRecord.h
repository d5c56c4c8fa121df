#pragma once
// The claim panels of a run's result: a star bar, the run's coins and three ways to take them
// (as they are, twice by a rewarded ad, three times for 15 gems). UIDistanceRecord measures the
// record run against the weekly record, UIChallengePlayFinish counts the cars at the line.
// ClaimResultPanel is written once; each panel names its bar's pieces, marks and labels, and where
// it leads afterwards (the Pass panels read the Pass run and lead to their own home panel).
#include <functional>
#include <string>
#include <vector>

#include "core/UIBase.h"
#include "road/RoadResult.h"

class ClaimResultPanel : public UIBase {
public:
    static constexpr int ClaimByGemCost = 15;
    static constexpr int ClaimByGemRate = 3;
    static constexpr int ClaimByAdRate = 2;
    static constexpr float kPopTime = 0.35f;
    static constexpr float kClaimDelay = 0.25f;
    static constexpr float kFillTimePerBar = 2.5f;
    static constexpr float kStarPopTime = 0.15f;
    static constexpr float kFlyTime = 0.5f;

    int PlayingLv = 0;
    int BaseRewardCount = 0;
    int GetedCoin = 0;

    void OnCreate(const std::string& UITag) override;
    void OnFocused() override;
    void Update() override;

    // The pieces of the bar and the buttons, for tests and the Pass twins.
    float BarFill() const;
    int LitStars() const { return lit_; }

protected:
    struct Differences {
        std::string bar;            // the fill bar's child
        std::string markPrefix;     // the marks' labels: prefix + "1".."3"
        int missionsAfterLv;        // the missions panel follows levels above this
        bool starRows = true;       // grey and lit stars ("StarsBG", "Stars") over the bar
    };
    virtual Differences Config() const = 0;
    // The run's results (the level controller of the mode's scene) and the coins this panel shows.
    virtual RoadResult ReadResult() const { return RoadResult::FromPlayManager(); }
    virtual int BaseReward(const RoadResult& r) const { return r.TotalReward; }
    // Labels, marks and title; the bar's target within [0, 1].
    virtual void FillLabels(const RoadResult& r) = 0;
    virtual float BarTarget(const RoadResult& r) const = 0;
    // What plays between the pop-in and the claim button: the star bar.
    virtual void Reveal(std::function<void()> done) { StarAnimation(std::move(done)); }
    // The rating prompt and the interstitial asked for when the panel opens.
    virtual void OnOpenAds();
    // The plain claim's own extra before the coins fly.
    virtual void OnPlainClaim() {}
    // What the coin counter shows when the coins fly.
    virtual int CounterCoins() const;
    // A panel that leads elsewhere before the star check answers true.
    virtual bool LeadOn() { return false; }
    // After a starred run: the park back and the next panel.
    virtual void BackAfterStars();

    void StarAnimation(std::function<void()> done);
    void ShowClaim();
    static void PopIn(eng::GameObject* go, float duration, float delay = 0);

    RoadResult result_;

private:
    void LightStarsUpTo(float fill);
    void ClaimByGem();
    void FlyCoins();
    void GoOn();
    eng::GameObject* StarAt(const std::string& group, int index) const;
    int lit_ = 0;
    bool flying_ = false;
};

class UIDistanceRecord : public ClaimResultPanel {
public:
    int OneStarDistance = 0;
    int TwoStarDistance = 0;
    int ThreeStarDistance = 0;

protected:
    Differences Config() const override { return {"DistanceImgBar", "Distance_", 2}; }
    void FillLabels(const RoadResult& r) override;
    float BarTarget(const RoadResult& r) const override;
};

class UIChallengePlayFinish : public ClaimResultPanel {
protected:
    Differences Config() const override { return {"PImgBar", "P_", 1}; }
    void FillLabels(const RoadResult& r) override;
    float BarTarget(const RoadResult& r) const override;
};
