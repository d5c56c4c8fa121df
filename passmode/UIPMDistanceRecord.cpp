/*
 * Fills the Pass result panels from PMPlayMgr, partly through the copied RoadResult and partly by
 * asking the controller directly for values that copy lacks. The record panel shows the distance
 * reward and, if the best score was broken, gives way to the score panel with its own reward. The
 * challenge panel turns the time left into a bar. Without a controller the rewards and scores read
 * as zero.
 */
#include "passmode/UIPMDistanceRecord.h"

#include <cmath>

#include "core/LanguageMgr.h"
#include "core/MusicManager.h"
#include "core/PlayerPrefsManager.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/UITweens.h"
#include "monetisation/AdsShowManager.h"
#include "park/EconomyMath.h"
#include "park/PanelParts.h"
#include "passmode/PMPlayMgr.h"

namespace {
const PMPlayMgr* Play() {
    return PMPlayMgr::Instance();
}

// Rounds up to whole seconds: 2.5 becomes "3s".
std::string Seconds(float seconds) {
    return std::to_string(EconomyMath::TruncToInt(std::ceil(seconds))) + "s";
}
}  // namespace

RoadResult PassResult::ReadRun() {
    RoadResult r;
    const PMPlayMgr* play = Play();
    if (!play) return r;
    r.MovedDistance = play->MovedDistance;
    r.RecordDistance = static_cast<float>(play->TargetDistance);
    r.StarCount = play->StarCount;
    r.PlayingLv = play->PlayingLv;
    r.TotalReward = play->TotalReward;
    r.FinishReward = play->FinishReward();
    return r;
}

// ---- the record run

int UIPMDistanceRecord::BaseReward(const RoadResult&) const {
    // DistanceReward is not part of the RoadResult that ReadRun copies, so the parameter is
    // ignored and the controller is read.
    return Play() ? Play()->DistanceReward : 0;
}

void UIPMDistanceRecord::OnOpenAds() {
    RoadResultFlow::MaybeAskForRating(result_.StarCount);
    if (AdsShowManager* ads = AdsShowManager::adsMgr) ads->SetEnableShowAds(1);
    if (MustShowAd == 1) {
        // Cleared before the request, so later showings of this panel object take the ordinary
        // path below.
        MustShowAd = 0;
        RoadResultFlow::RequestInterstitial(RoadResultFlow::AdBreak::Directly);
        return;
    }
    RoadResultFlow::RequestInterstitial(RoadResultFlow::AdBreak::Ordinary);
}

int UIPMDistanceRecord::CounterCoins() const {
    const int scoreReward = Play() ? Play()->ScoreReward : 0;
    // The score reward is taken off the player's coins so that the score panel can still count it
    // in: with 500 coins and a ScoreReward of 40 the counter stands at 460.
    return EconomyMath::Add(PlayerPrefsManager::Instance().PlayerCoin(), -static_cast<int64_t>(scoreReward));
}

bool UIPMDistanceRecord::LeadOn() {
    if (!Play() || !Play()->BreakScoreRecord) return false;
    UIManager::HideUI(tag_);
    UIManager::ShowUI("UIPMScoreRecord");
    return true;
}

// ---- the best score

int UIPMScoreRecord::BaseReward(const RoadResult&) const {
    return Play() ? Play()->ScoreReward : 0;
}

void UIPMScoreRecord::FillLabels(const RoadResult&) {
    // The cup starts unlit; Reveal swaps the two images once the bar is full.
    PanelParts::SetShown(Child("CupOn"), false);
    PanelParts::SetShown(Child("CupOff"), true);
    PanelParts::SetText(Child("Score_1"), std::to_string(Play() ? Play()->PrePlayerScore : 0));
    PanelParts::SetText(Child("Score_2"), std::to_string(Play() ? Play()->PlayerScore : 0));
}

void UIPMScoreRecord::Reveal(std::function<void()> done) {
    // The callbacks below run later, when the panel may be gone, so they test this reference
    // before using the panel or calling done.
    eng::Ref<eng::GameObject> panel = ThisPanel;
    auto lightCup = [this, panel, done = std::move(done)] {
        if (!panel) return;
        PanelParts::SetShown(Child("CupOff"), false);
        eng::GameObject* cup = Child("CupOn");
        PanelParts::SetShown(cup, true);
        PopIn(cup, kCupPopTime);
        MusicManager::Instance().PlayShotMusic("tstar_2");
        eng::Tweens::DelayedCall(kCupPopTime, [panel, done] {
            if (panel) done();
        }, false).SetTarget(ThisPanel.get());
    };
    // Without a bar image there is no fill to wait for: the cup lights at once and done still
    // follows after kCupPopTime.
    eng::Image* bar = PanelParts::ImageOf(Child(Config().bar));
    if (!bar) {
        lightCup();
        return;
    }
    eng::Tweens::DOFillAmount(bar, 1, kFillTimePerBar).SetEase(eng::Ease::Linear).OnComplete(std::move(lightCup));
}

void UIPMScoreRecord::OnPlainClaim() {
    RoadResultFlow::RequestInterstitial(RoadResultFlow::AdBreak::Ordinary);
}

// ---- the challenge level

void UIPMChallengePlayFinish::FillLabels(const RoadResult& r) {
    const float total = Play() ? Play()->TotalTime : 0;
    PanelParts::SetText(Child("P_1"), "");
    // The two marks are 5% and 10% of the time limit: for 50 seconds they read "3s" and "5s".
    PanelParts::SetText(Child("P_2"), Seconds(0.05f * total));
    PanelParts::SetText(Child("P_3"), Seconds(0.1f * total));
    LanguageMgr& language = LanguageMgr::Instance();
    PanelParts::SetText(Child("Title"), language.GetLanguageStrByEnglishStr(r.StarCount > 0 ? "You Won!" : "You Failed"));
    PanelParts::SetText(Child("LvText"), "Level " + std::to_string(r.PlayingLv));
}

float UIPMChallengePlayFinish::BarTarget(const RoadResult& r) const {
    const PMPlayMgr* play = Play();
    // A missing controller counts as a total of 0 and so returns below, which is why play can be
    // used unchecked in the last line.
    const float total = play ? play->TotalTime : 0;
    // A level without a time limit has no time left to measure: the bar shows the stars won.
    if (!(total > 0)) return static_cast<float>(r.StarCount - 1) * 0.5f;
    // The bar is full when a tenth of the limit or more is left: of 50 seconds, 5 left fill it and
    // 2.5 fill half. Negative time counts as 0.
    return std::min(std::max(play->ChallengeLeftTime(), 0.0f) / (0.1f * total), 1.0f);
}

CARLOT_REGISTER_PANEL(UIPMDistanceRecord)
CARLOT_REGISTER_PANEL(UIPMScoreRecord)
CARLOT_REGISTER_PANEL(UIPMChallengePlayFinish)
