// The Pass run's result panels over the Pass scene: what each shows of the run, the three claims
// (as paid, once more by a rewarded ad, twice more for 15 gems), the chain to the score panel, the
// failed-run tip, the missions panel or the Pass home screen, and the record panel's first direct
// interstitial.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/PlayerCoin.h"
#include "core/PlayerPrefsManager.h"
#include "core/UIManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "monetisation/AdMediationMgr.h"
#include "monetisation/AdsShowManager.h"
#include "monetisation/RewardAdBtnMgr.h"
#include "passmode/UIPMDistanceRecord.h"
#include "platform/AdMediationService.h"
#include "platform/LocalAdMediationService.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PassScene.h"

namespace {

// What the run controller leaves for the panels once a run has ended and been paid.
struct RunEnd {
    // The defaults describe a won record run: 112 m against a target of 100, two stars and 120
    // coins. Tests name just the fields they change, and designated initialisers must follow the
    // declaration order, so moving a field here breaks the cases below.
    bool challenge = false;
    int stars = 2;
    int distanceReward = 120;
    // Any value above zero also makes Finish set BreakScoreRecord, which is what puts the score
    // panel into the chain.
    int scoreReward = 0;
    int target = 100;
    float moved = 112;
    float totalTime = 0;
    float passedTime = 0;
};

class PassResultPanels : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so the tests may use play without
    // checking it again.
    void SetUp() override {
        scene = std::make_unique<PassScene>();
        scene->Open({{1, "Morva"}});
        play = scene->play;
        ASSERT_NE(play, nullptr);
    }
    // The run's result as the controller leaves it, with the coin bar and the first panel shown.
    void Finish(const RunEnd& r) {
        // Sets the run's fields by hand and pays nothing: the stored coins stay as they were, so a
        // plain claim is expected to add 0. The fields must be written before the panels are
        // shown, because tests read the panel texts right after this returns, with no frame in
        // between.
        play->GameState = GameState::Finished;
        play->PlayMode = r.challenge ? PlayMode::BaseLv : PlayMode::Normal;
        play->PlayingLv = 4;
        play->StarCount = r.stars;
        play->TargetDistance = r.target;
        play->MovedDistance = r.moved;
        play->DistanceReward = r.distanceReward;
        play->ScoreReward = r.scoreReward;
        play->TotalReward = r.distanceReward + r.scoreReward;
        play->BreakScoreRecord = r.scoreReward > 0;
        // These two fixed scores are what the score panel is expected to show as the old and the
        // new best, 40 and 75.
        play->PrePlayerScore = 40;
        play->PlayerScore = 75;
        play->TotalTime = r.totalTime;
        play->PassedTime = r.passedTime;
        UIManager::ShowUI("UIFinishTop");
        UIManager::ShowUI(r.challenge ? "UIPMChallengePlayFinish" : "UIPMDistanceRecord");
    }
    // Counts 70 frames to a second. The cast truncates, so the added half rounds to the nearest
    // frame: 0.6 s is 42 frames even if the product lands just below 42.
    void Seconds(float s) { scene->host->RunFrames(static_cast<int>(s * 70 + 0.5f)); }
    static bool Shown(const std::string& tag) { return UIManager::IsUIActiveByTag(tag); }
    static eng::GameObject* ChildOf(const std::string& tag, const std::string& child) {
        UIBase* ui = UIManager::GetUI(tag);
        return ui ? ui->Child(child) : nullptr;
    }
    static bool ChildShown(const std::string& tag, const std::string& child) {
        eng::GameObject* go = ChildOf(tag, child);
        return go && go->activeInHierarchy();
    }
    static std::string TextOf(const std::string& tag, const std::string& child) {
        eng::GameObject* go = ChildOf(tag, child);
        auto* text = go ? go->GetComponentInChildren<eng::Text>(true) : nullptr;
        return text ? text->text() : "<none>";
    }
    static float Fill(const std::string& tag, const std::string& bar) {
        eng::GameObject* go = ChildOf(tag, bar);
        auto* image = go ? go->GetComponent<eng::Image>() : nullptr;
        return image ? image->fillAmount() : -1;
    }
    // Takes the reward the way the player chose, once the claim button is up.
    void Take(const std::string& tag, const std::string& way) {
        // The wait allows 6 s, or 420 frames. A failed ASSERT leaves this helper but not the
        // calling test, which then goes on to its own checks.
        ASSERT_TRUE(scene->host->RunUntil([&] { return ChildShown(tag, "Claim"); }, 70 * 6)) << tag;
        Seconds(0.6f);  // the claim button's pop-in
        if (way == "ClaimByAd") {
            // The ad way calls the reward callback directly, so the claim is tested without an ad
            // being played. The other ways go through a real tap on the button.
            auto* reward = ChildOf(tag, "ClaimByAd")->GetComponent<RewardBase>();
            ASSERT_TRUE(reward && reward->RewardDelegate);
            reward->RewardDelegate();
        } else {
            ASSERT_TRUE(scene->host->Tap(tag + "/Root/" + way)) << tag << " " << way;
        }
    }
    static std::shared_ptr<LocalAdMediationService> Ads() {
        return std::dynamic_pointer_cast<LocalAdMediationService>(AdMediationService::Current());
    }
    // Whether the panel's opening put an interstitial on screen (closed again at once).
    bool OpenedWithInterstitial(const RunEnd& r) {
        // Waits up to 10 s for a loaded ad first, so that a false result means the panel did not
        // ask for one, rather than that none was ready. EXPECT is used because ASSERT cannot
        // return from a function with a bool result.
        EXPECT_TRUE(scene->host->RunUntil([] { return AdMediationMgr::Instance().InterstitialReady(); }, 70 * 10));
        Finish(r);
        // Read straight after the panel opens, and checked by format so that an ad of another kind
        // does not count.
        const bool shown = Ads()->Shown() && Ads()->Shown()->format == AdFormat::Interstitial;
        if (shown) Ads()->CloseShownAd();
        scene->host->RunFrames(2);
        // Hiding the panel lets the next call open it afresh, which is the moment being tested.
        UIManager::HideUI(r.challenge ? "UIPMChallengePlayFinish" : "UIPMDistanceRecord");
        return shown;
    }
    static PlayerPrefsManager& Prefs() { return PlayerPrefsManager::Instance(); }

    std::unique_ptr<PassScene> scene;
    PMPlayMgr* play = nullptr;
};

}  // namespace

// The run's 120 coins count as paid before the panel opens, so each row lists just the extra. An
// ad adds 120 and shows 240; gems add 240 and show 360, taking 15 of 20 gems and leaving 5. The
// last row holds exactly 15, the least that is enough.
TEST_F(PassResultPanels, ClaimsPayAsPaidOnceMoreByAdOrTwiceMoreForFifteenGems) {
    struct Case {
        const char* tag;
        const char* way;
        int gems;
        int coinsAdded;
        int shown;
        int gemsLeft;
    };
    // The record panel multiplies the run's coins without the best score's 300.
    for (const Case& c : std::vector<Case>{{"UIPMDistanceRecord", "Claim", 20, 0, 120, 20},
                                           {"UIPMDistanceRecord", "ClaimByAd", 20, 120, 240, 20},
                                           {"UIPMDistanceRecord", "ClaimByGem", 20, 240, 360, 5},
                                           {"UIPMChallengePlayFinish", "ClaimByAd", 0, 120, 240, 0},
                                           {"UIPMChallengePlayFinish", "ClaimByGem", 15, 240, 360, 0}}) {
        SCOPED_TRACE(std::string(c.tag) + " " + c.way);
        Prefs().SetPMPlayCurrentLv(2);
        const bool challenge = std::string(c.tag) == "UIPMChallengePlayFinish";
        Finish({.challenge = challenge, .totalTime = 40, .passedTime = 37});
        if (challenge) play->TotalReward = 120;
        // Set after the panel is up, so the gem claim has to go by the balance at the tap and not
        // at the opening: the last row's panel opens with the 0 gems left by the row before.
        Prefs().SetPlayerDiamond(c.gems);
        // Read before the claim, so the check below measures what the claim alone adds.
        const int coins = Prefs().PlayerCoin();
        EXPECT_EQ(TextOf(c.tag, "CoinRewardText"), "120");
        EXPECT_EQ(TextOf(c.tag, "VideoRewardText"), "+240");
        EXPECT_EQ(TextOf(c.tag, "GemRewardText"), "+360");
        Take(c.tag, c.way);
        EXPECT_EQ(Prefs().PlayerCoin(), coins + c.coinsAdded);
        EXPECT_EQ(Prefs().PlayerDiamond(), c.gemsLeft);
        EXPECT_EQ(UIManager::Get<ClaimResultPanel>(c.tag)->GetedCoin, c.shown);
        EXPECT_EQ(TextOf(c.tag, "CoinRewardText"), std::to_string(c.shown));
        // Leaves time for the coins to fly, after which the panel closes by itself.
        Seconds(0.6f);
        EXPECT_FALSE(Shown(c.tag));
        EXPECT_EQ(play->GameState, GameState::WaitingToStart) << "the scene waits again";
        // At Pass level 2 a record run lands on the home screen and a won challenge on the
        // missions panel. Hiding both covers either row before the next one starts.
        UIManager::HideUI("UIGameMission");
        UIManager::HideUI("UIPassModeStart");
    }
}

// Fourteen gems are one short of the price, so the tap must open the gem offer, take nothing and
// leave the record panel usable for the second claim below.
TEST_F(PassResultPanels, TooFewGemsOfferGemsAndTheScorePanelMultipliesItsOwnThreeHundred) {
    Prefs().SetPlayerDiamond(14);
    Finish({.stars = 1, .distanceReward = 1250, .scoreReward = 300});
    Take("UIPMDistanceRecord", "ClaimByGem");
    EXPECT_TRUE(Shown("UIGetMoreGems"));
    EXPECT_EQ(Prefs().PlayerDiamond(), 14);
    EXPECT_TRUE(Shown("UIPMDistanceRecord")) << "the panel stays with its buttons";
    UIManager::HideUI("UIGetMoreGems");

    const int coins = Prefs().PlayerCoin();
    LogCapture log;
    Take("UIPMDistanceRecord", "Claim");
    // The stored balance already holds the whole reward, but the coin bar stays 300 behind it
    // until the score panel has had its turn.
    EXPECT_EQ(PlayerCoin::Instance()->CurShowCoin, coins - 300) << "the score panel flies the 300";
    Seconds(0.6f);
    ASSERT_TRUE(Shown("UIPMScoreRecord"));
    EXPECT_EQ(TextOf("UIPMScoreRecord", "CoinRewardText"), "300");
    EXPECT_EQ(TextOf("UIPMScoreRecord", "VideoRewardText"), "+600");
    EXPECT_EQ(TextOf("UIPMScoreRecord", "Score_1"), "40");
    EXPECT_EQ(TextOf("UIPMScoreRecord", "Score_2"), "75");
    EXPECT_TRUE(ChildShown("UIPMScoreRecord", "CupOff"));
    EXPECT_FALSE(ChildShown("UIPMScoreRecord", "CupOn"));
    Seconds(1.5f);
    // Caught part way: 0.41 to 0.51 passes, so a bar that jumps to its end fails. The claim button
    // must still be hidden at this point.
    EXPECT_NEAR(Fill("UIPMScoreRecord", "ScoreImgBar"), 0.46f, 0.05f) << "the bar fills in 2.5 s";
    EXPECT_FALSE(ChildShown("UIPMScoreRecord", "Claim"));
    Take("UIPMScoreRecord", "ClaimByAd");
    EXPECT_TRUE(ChildShown("UIPMScoreRecord", "CupOn"));
    // The ad doubles the score panel's own 300 and leaves the 1250 of the distance alone: 300 more
    // coins are stored, and the text reads 600.
    EXPECT_EQ(Prefs().PlayerCoin(), coins + 300);
    EXPECT_EQ(TextOf("UIPMScoreRecord", "CoinRewardText"), "600");
    EXPECT_TRUE(log.Lines(eng::LogLevel::Error).empty()) << "every child the panels look up is there";
}

// A best score puts the score panel second. After that, a run without stars ends at the fail tip,
// and a won one goes by the saved Pass level. The missions panel is reached at level 3 after a
// record run but at level 2 after a challenge; one level lower leads to the home screen.
TEST_F(PassResultPanels, EachPanelLeadsOnByStarsBestScoreAndTheSavedPassLevel) {
    struct Case {
        const char* name;
        RunEnd run;
        int passLv;
        std::vector<std::string> chain;  // the panels claimed in turn, then where the player lands
        bool finishTopStays;
    };
    const std::vector<Case> cases = {
        {"won record run at Pass level 2", {}, 2, {"UIPMDistanceRecord", "UIPassModeStart"}, false},
        {"won record run at Pass level 3", {}, 3, {"UIPMDistanceRecord", "UIGameMission"}, false},
        {"best score without a star", {.stars = 0, .scoreReward = 300, .moved = 90}, 5,
         {"UIPMDistanceRecord", "UIPMScoreRecord", "UIFailTip"}, true},
        {"best score with stars", {.stars = 3, .scoreReward = 300, .moved = 130}, 3,
         {"UIPMDistanceRecord", "UIPMScoreRecord", "UIGameMission"}, false},
        {"starless record run", {.stars = 0, .moved = 60}, 3, {"UIPMDistanceRecord", "UIFailTip"}, true},
        {"won challenge at Pass level 2", {.challenge = true, .stars = 1, .totalTime = 40, .passedTime = 39},
         2, {"UIPMChallengePlayFinish", "UIGameMission"}, false},
        {"won challenge at Pass level 1", {.challenge = true, .stars = 3, .totalTime = 40, .passedTime = 30},
         1, {"UIPMChallengePlayFinish", "UIPassModeStart"}, false},
        {"lost challenge", {.challenge = true, .stars = 0, .totalTime = 40, .passedTime = 40}, 3,
         {"UIPMChallengePlayFinish", "UIFailTip"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The level differs from row to row and outlives a row in the preferences, so it is set
        // afresh before the panel opens.
        Prefs().SetPMPlayCurrentLv(c.passLv);
        Finish(c.run);
        // Stops one short of the end, since the last entry is where the player lands and has no
        // claim to take. A chain of three therefore claims entries 0 and 1.
        for (size_t i = 0; i + 1 < c.chain.size(); ++i) {
            ASSERT_TRUE(Shown(c.chain[i])) << c.chain[i];
            Take(c.chain[i], "Claim");
            Seconds(0.6f);
            EXPECT_FALSE(Shown(c.chain[i]));
        }
        EXPECT_TRUE(Shown(c.chain.back()));
        EXPECT_EQ(Shown("UIFinishTop"), c.finishTopStays);
        // The same flag gives the expected state: the fail tip leaves the finished run and its
        // coin bar in place, while the other two landings put the scene back to waiting.
        EXPECT_EQ(play->GameState, c.finishTopStays ? GameState::Finished : GameState::WaitingToStart);
        // Hides each possible landing and the coin bar, so that nothing left from this row can
        // satisfy the next row's checks.
        for (const char* tag : {"UIFailTip", "UIGameMission", "UIPassModeStart", "UIFinishTop"})
            UIManager::HideUI(tag);
    }
}

// The record bar is full at 20 m past the target: 12 / 20 gives 0.6, and 30 m stays at 1.0. The
// challenge bar is full at a tenth of the time left: 3 of 50 s is 6 %, again 0.6. A limit of zero
// fills the bar and a negative one empties it, and the claim must still come up in both cases.
TEST_F(PassResultPanels, StarBarsFollowTheDistanceOrTheTimeLeftAndAZeroTimeLimitStillEnds) {
    struct Case {
        const char* name;
        RunEnd run;
        const char* bar;
        float fill;
        int lit;
    };
    const std::vector<Case> cases = {
        {"record run 12 m past", {.stars = 2, .moved = 112}, "DistanceImgBar", 0.6f, 2},
        {"record run 30 m past", {.stars = 3, .moved = 130}, "DistanceImgBar", 1.0f, 3},
        {"challenge with 6 % left", {.challenge = true, .stars = 2, .totalTime = 50, .passedTime = 47}, "PImgBar",
         0.6f, 2},
        {"challenge without a time limit", {.challenge = true, .stars = 3, .totalTime = 0}, "PImgBar", 1.0f, 3},
        {"challenge with a negative limit", {.challenge = true, .stars = 1, .totalTime = -5, .passedTime = -5},
         "PImgBar", 0.0f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // At level 1 both kinds of won run lead to the home screen, so one landing check serves
        // all rows.
        Prefs().SetPMPlayCurrentLv(1);
        Finish(c.run);
        const std::string tag = c.run.challenge ? "UIPMChallengePlayFinish" : "UIPMDistanceRecord";
        Seconds(3.5f);
        ASSERT_TRUE(ChildShown(tag, "Claim"));
        EXPECT_NEAR(Fill(tag, c.bar), c.fill, 1e-3);
        // The lit stars follow the run's star count and not the bar: the row with the negative
        // limit lights one star beside an empty bar.
        EXPECT_EQ(UIManager::Get<ClaimResultPanel>(tag)->LitStars(), c.lit);
        if (c.run.challenge) {
            EXPECT_EQ(TextOf(tag, "Title"), "You Won!");
            EXPECT_EQ(TextOf(tag, "LvText"), "Level 4");
            EXPECT_EQ(TextOf(tag, "P_1"), "");
        } else {
            EXPECT_EQ(TextOf(tag, "Distance_1"), "100 m");
            // The last mark is the target plus 20, the distance past the record that earns three
            // stars.
            EXPECT_EQ(TextOf(tag, "Distance_3"), "120 m");
        }
        Take(tag, "Claim");
        Seconds(0.6f);
        EXPECT_TRUE(Shown("UIPassModeStart"));
        UIManager::HideUI("UIPassModeStart");
    }
    Finish({.challenge = true, .stars = 0, .totalTime = 45, .passedTime = 45});
    EXPECT_EQ(TextOf("UIPMChallengePlayFinish", "Title"), "You Failed");
    // The marks fit 5 % and 10 % of the limit rounded up: of 45 s these are 2.25 and 4.5, shown as
    // 3s and 5s.
    EXPECT_EQ(TextOf("UIPMChallengePlayFinish", "P_2"), "3s");
    EXPECT_EQ(TextOf("UIPMChallengePlayFinish", "P_3"), "5s");
}

TEST_F(PassResultPanels, TheFirstRecordPanelAsksForTheInterstitialDirectlyThenPacedLikeTheChallengePanel) {
    // A player the interstitials may reach: no car level, request count or play time needed.
    for (const char* gate : {"cfg_1stPop_interrupt_enableMaxCar", "cfg_1stPop_interrupt", "ads_1stPopTime_mn"})
        scene->remote->SetActiveValue(gate, "0");
    // Zero waited time means the interval has not passed, so the interstitial that follows can
    // come only from the record panel's direct request.
    AdsShowManager::adsMgr->SetPopAdWaitedTime(0);
    EXPECT_TRUE(OpenedWithInterstitial({})) << "the first record panel since the start";
    AdsShowManager::adsMgr->SetPopAdWaitedTime(0);
    EXPECT_FALSE(OpenedWithInterstitial({})) << "later ones wait for the interval";
    EXPECT_FALSE(OpenedWithInterstitial({.challenge = true, .totalTime = 40}));
    // The direct request is used up by the first opening, so the panel's later openings depend on
    // the waited time like the challenge panel's.
    EXPECT_EQ(UIManager::Get<UIPMDistanceRecord>("UIPMDistanceRecord")->MustShowAd, 0);
    AdsShowManager::adsMgr->SetPopAdWaitedTime(1000);
    EXPECT_TRUE(OpenedWithInterstitial({.challenge = true, .totalTime = 40})) << "once the interval has passed";
}

// Level 1 makes the home screen the landing place. The first press comes while the stars still
// play and must be ignored, neither closing the panel nor being kept for later; the second acts as
// a tap on the claim button.
TEST_F(PassResultPanels, TheBackKeyTakesTheCoinsOnceTheClaimIsUp) {
    Prefs().SetPMPlayCurrentLv(1);
    Finish({});
    scene->host->Back();
    scene->host->RunFrames(2);
    EXPECT_TRUE(Shown("UIPMDistanceRecord")) << "not during the stars";
    ASSERT_TRUE(scene->host->RunUntil([] { return ChildShown("UIPMDistanceRecord", "Claim"); }, 70 * 4));
    scene->host->Back();
    Seconds(0.7f);
    EXPECT_FALSE(Shown("UIPMDistanceRecord"));
    EXPECT_TRUE(Shown("UIPassModeStart"));
}
