#pragma once
// The Pass run's result panels, over the coins the run has already paid: the record run's
// distance and stars (UIPMDistanceRecord), the new best score that follows it (UIPMScoreRecord) and
// the challenge level's time and stars (UIPMChallengePlayFinish). Each is the main mode's claim
// panel (as paid, twice by a rewarded ad, three times for 15 gems) reading the Pass run and leading
// back to the Pass home screen or the missions panel.
#include <functional>
#include <string>

#include "core/UIManager.h"
#include "road/UIDistanceRecord.h"

namespace PassResult {
// The Pass run controller's results (all zero without one).
RoadResult ReadRun();
}  // namespace PassResult

// A claim panel of the Pass scene: it reads the Pass run and, after a starred run, goes home.
template <class Panel>
class PassClaimPanel : public Panel {
protected:
    RoadResult ReadResult() const override { return PassResult::ReadRun(); }
    void BackAfterStars() override {
        UIManager::HideUI("UIFinishTop");
        RoadResultFlow::BackToPassHome(this->Config().missionsAfterLv);
    }
};

class UIPMDistanceRecord : public PassClaimPanel<UIDistanceRecord> {
public:
    // 1 until the first showing since the app started, which asks for the interstitial directly.
    int MustShowAd = 1;

protected:
    // The run's coins without the best score's, which the score panel shows.
    int BaseReward(const RoadResult& r) const override;
    void OnOpenAds() override;
    // The best score's coins fly on the score panel that follows.
    int CounterCoins() const override;
    bool LeadOn() override;
};

class UIPMScoreRecord : public PassClaimPanel<ClaimResultPanel> {
public:
    static constexpr float kCupPopTime = 0.35f;

protected:
    Differences Config() const override { return {"ScoreImgBar", "Score_", 2, false}; }
    int BaseReward(const RoadResult& r) const override;
    void FillLabels(const RoadResult& r) override;
    float BarTarget(const RoadResult&) const override { return 1; }
    // The bar fills whole, then the cup lights.
    void Reveal(std::function<void()> done) override;
    void OnOpenAds() override {}
    void OnPlainClaim() override;
};

class UIPMChallengePlayFinish : public PassClaimPanel<ClaimResultPanel> {
public:
    // Stays 0: this panel always asks for the paced interstitial.
    int MustShowAd = 0;

protected:
    Differences Config() const override { return {"PImgBar", "P_", 1}; }
    void FillLabels(const RoadResult& r) override;
    float BarTarget(const RoadResult& r) const override;
};
