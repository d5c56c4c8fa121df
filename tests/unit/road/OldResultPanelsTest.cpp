// The road's older result screens: the record run's tap-to-continue panel and its older twin, the
// two claim panels with their ad and gem multipliers, the finish top bar, the no-star tip and the
// camera-view choice. Each is shown over a main scene as the level controller would leave it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameMode.h"
#include "core/MessageMgr.h"
#include "core/MonsterStarsRate.h"
#include "core/PlayerPrefsManager.h"
#include "core/UIManager.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "monetisation/RewardAdBtnMgr.h"
#include "road/StartQTE.h"
#include "road/TrelmChestsMgr.h"
#include "road/UIDistanceRecord.h"
#include "road/UIFailTip.h"
#include "road/UIFinishTop.h"
#include "road/UITrelmFinished.h"
#include "tests/support/GameHost.h"
#include "tests/support/RoadTest.h"

namespace {

// The tests set the fields of `play` with Run and then show a panel, which takes its numbers from
// them. The order matters: a panel that is already open has been filled from the run before.
class OldResultPanels : public RoadTest {
protected:
    void SetUp() override {
        RoadTest::SetUp();
        OpenMainScene();
        UIManager::SetMainUI("UIPlay");
    }
    static PlayerPrefsManager& Prefs() { return PlayerPrefsManager::Instance(); }
    static bool Shown(const std::string& tag) { return UIManager::IsUIActiveByTag(tag); }
    // Looks at the whole chain of parents, so a child that is switched on inside a hidden block
    // counts as hidden. A missing panel or child also gives false.
    bool ChildShown(const std::string& tag, const std::string& child) const {
        UIBase* ui = UIManager::GetUI(tag);
        eng::GameObject* go = ui ? ui->Child(child) : nullptr;
        return go && go->activeInHierarchy();
    }
    std::string TextOf(const std::string& tag, const std::string& child) const {
        UIBase* ui = UIManager::GetUI(tag);
        eng::GameObject* go = ui ? ui->Child(child) : nullptr;
        auto* text = go ? go->GetComponentInChildren<eng::Text>(true) : nullptr;
        return text ? text->text() : "<none>";
    }
    // A run as the controller ends it: the record, the distance, stars, cars and coins.
    void Run(float record, float moved, int stars, int cars, int reward, int lv = 4) {
        // Only the fields are set. No car drives and no coins are paid, so a test that checks
        // coins has to account for the run's own reward itself.
        play->RecordDistance = record;
        play->MovedDistance = moved;
        play->StarCount = stars;
        play->ReachEndCarCount = cars;
        play->TotalReward = reward;
        play->PlayingLv = lv;
    }
    // Calls the button's payout directly, as a finished video would. No ad is played and the
    // button need not be visible. A failed ASSERT leaves only this helper, not the test.
    static void Reward(const std::string& tag, const std::string& button) {
        UIBase* ui = UIManager::GetUI(tag);
        ASSERT_NE(ui, nullptr);
        auto* reward = ui->Child(button)->GetComponent<RewardBase>();
        ASSERT_TRUE(reward && reward->RewardDelegate);
        reward->RewardDelegate();
    }
    int Lit(const std::string& tag) const {
        UIBase* ui = UIManager::GetUI(tag);
        auto* bar = ui->Child("StarsRate")->GetComponent<StarsRate>();
        // This bar gives the index of the last lit star, so one is added to get the count, and -1
        // becomes no stars.
        return bar->LitStars() + 1;
    }
};

}  // namespace

TEST_F(OldResultPanels, TheRecordRunsBarLightsTheStarsTheDistancePastTheRecordEarned) {
    struct Case {
        float past;
        int stars;
        float fill;
        bool success;
    };
    for (const Case& c : {Case{15, 2, 0.75f, true}, Case{25, 3, 1.0f, true}, Case{-3, 0, 0.0f, false}}) {
        // The record's fraction is dropped before the marks are set. With 100.7 the first mark is
        // 100, so 115 fills (115 - 100) / 20 = 0.75 of the bar; with the fraction kept it would be
        // 0.715.
        Run(100.7f, 100 + c.past, c.stars, 0, 900);
        UIManager::ShowUI("UITrelmFinished");
        auto* bar = UIManager::GetUI("UITrelmFinished")->Child("StarsRate")->GetComponent<MonsterStarsRate>();
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->StarsTargetText[0]->text(), "100M");
        // The third mark lies 20 past the first. A distance beyond it, like the case 25 past,
        // leaves the bar at full.
        EXPECT_EQ(bar->StarsTargetText[2]->text(), "120M");
        EXPECT_EQ(ChildShown("UITrelmFinished", "SuccessContent"), c.success);
        EXPECT_EQ(ChildShown("UITrelmFinished", "FailContent"), !c.success);
        EXPECT_EQ(TextOf("UITrelmFinished", "NormalReward"), "+900");
        // The video button names the sum with the video included, twice the run's 900.
        EXPECT_EQ(TextOf("UITrelmFinished", "VideoReward"), "+1800");
        // Lets the bar and stars finish their animation before they are read.
        Seconds(2.2f);
        EXPECT_NEAR(bar->StarsRateImg->fillAmount(), c.fill, 1e-4) << c.past;
        EXPECT_EQ(Lit("UITrelmFinished"), c.stars) << c.past;
        // Hidden again so that the next case opens the panel afresh and fills it from its own run.
        UIManager::HideUI("UITrelmFinished");
    }
}

TEST_F(OldResultPanels, TheRecordRunsVideoPaysTheRunOnceMoreAndATapWaitsForTheRewardBlock) {
    Run(100, 115, 2, 0, 900, 3);
    Prefs().SetPlayerCoin(5900);  // the run's 900 already paid
    UIManager::ShowUI("UITrelmFinished");
    auto* panel = UIManager::Get<UITrelmFinished>("UITrelmFinished");
    EXPECT_FALSE(panel->EnableClose);
    // The tap itself must land on the button; what is tested is that the panel ignores it while
    // EnableClose is still false.
    ASSERT_TRUE(host->Tap("UITrelmFinished/Root/TapToContinue"));
    Seconds(1);
    EXPECT_TRUE(Shown("UITrelmFinished")) << "a tap before the reward block arrives does nothing";

    Seconds(2);
    EXPECT_TRUE(panel->EnableClose);
    Reward("UITrelmFinished", "ClaimByVideo");
    EXPECT_EQ(Prefs().PlayerCoin(), 6800);
    // The panel counts the run's 900 and the video's 900 together, while the balance grows by the
    // second 900 alone.
    EXPECT_EQ(panel->GetedCoinCount, 1800);
    // The payout can be called again before the panel has closed, and it must not pay a second
    // time.
    Reward("UITrelmFinished", "ClaimByVideo");  // a late second payout while the coins fly
    EXPECT_EQ(Prefs().PlayerCoin(), 6800);
    Seconds(0.6f);
    EXPECT_FALSE(Shown("UITrelmFinished"));
    EXPECT_TRUE(Shown("UIGameMission")) << "levels above 1 show the missions";
    EXPECT_EQ(play->GameState, GameState::WaitingToStart);
}

TEST_F(OldResultPanels, TheChestGuideShowsOnceAfterAStarredRunAndHidesWhenAChestIsOpened) {
    // Tells whether the guide for slot i + 1 is on: the guide's children count from 0, the chest
    // slots from 1.
    auto guide = [&](int i) {
        eng::GameObject* g = UIManager::GetUI("UITrelmFinished")->Child("ChestGuideContent");
        return g->transform()->GetChild(i)->gameObject()->activeSelf();
    };
    // Ends short of the record and without a star. A chest is waiting, so the missing star is the
    // only thing that keeps the guide away.
    Run(100, 90, 0, 0, 100);
    TrelmChestsMgr::Instance().AddChest(15);
    UIManager::ShowUI("UITrelmFinished");
    EXPECT_FALSE(guide(0)) << "no guide after a run without a star";
    UIManager::HideUI("UITrelmFinished");

    // Now the other way round: the run has stars, but slot 1 is empty.
    TrelmChestsMgr::Instance().RemoveChest(1);
    Run(100, 112, 2, 0, 100);
    UIManager::ShowUI("UITrelmFinished");
    EXPECT_FALSE(guide(0) || guide(1) || guide(2)) << "no chest waiting";
    UIManager::HideUI("UITrelmFinished");

    TrelmChestsMgr::Instance().AddChest(15);  // slot 1 again
    TrelmChestsMgr::Instance().AddChest(15);
    // Slots 1 and 2 were both filled. Emptying slot 1 leaves slot 2 as the first with a chest, so
    // the guide at index 1 must show.
    TrelmChestsMgr::Instance().RemoveChest(1);
    UIManager::ShowUI("UITrelmFinished");
    EXPECT_TRUE(guide(1)) << "the first slot holding a chest";
    EXPECT_FALSE(guide(0));
    EXPECT_EQ(eng::PlayerPrefs::GetInt("ShowedTrelmChestGuide"), 1);
    // The message names the slot by its number, 2, which is the guide at index 1.
    MessageMgr::SendMessage("TrelmChest", {"Claimed", 2});
    EXPECT_FALSE(guide(1));
    UIManager::HideUI("UITrelmFinished");
    UIManager::ShowUI("UITrelmFinished");
    EXPECT_FALSE(guide(1)) << "once per install";
}

TEST_F(OldResultPanels, TheOlderRecordPanelShowsItsSumsAndItsVideoPaysTwiceMore) {
    Run(200, 210, 2, 0, 500, 1);
    UIManager::ShowUI("UIFinished");
    EXPECT_EQ(TextOf("UIFinished", "CurDistanceText"), "210");
    EXPECT_EQ(TextOf("UIFinished", "TotalRewardText"), "500");
    // This panel's video is worth three times the reward in all, 3 x 500, so it names a higher sum
    // than the newer panel would.
    EXPECT_EQ(TextOf("UIFinished", "VideoReward"), "+1500");
    EXPECT_FALSE(ChildShown("UIFinished", "ClaimByVideo")) << "level 1 has no video";
    EXPECT_TRUE(ChildShown("UIFinished", "HandTip"));
    Seconds(2.2f);
    // The run went 10 past the record of 200, and 10 of the 20 between the first and third marks
    // is half the bar, which reaches the second star.
    EXPECT_EQ(Lit("UIFinished"), 2) << "half the way from the first mark to the third";
    const int coins = Prefs().PlayerCoin();
    // The button is hidden at level 1, but its payout can still be called and checked.
    Reward("UIFinished", "ClaimByVideo");
    // The first 500 belongs to the run, so the video adds 2 x 500 and the panel shows 1500.
    EXPECT_EQ(Prefs().PlayerCoin(), coins + 1000);
    EXPECT_EQ(TextOf("UIFinished", "TotalRewardText"), "1500");
    Seconds(0.6f);
    EXPECT_FALSE(Shown("UIFinished"));
    EXPECT_TRUE(Shown("UIPlay")) << "level 1 goes back to the main screen";
}

TEST_F(OldResultPanels, TheClaimPanelsPayTwiceByAdAndThreeTimesForFifteenGems) {
    struct Case {
        std::string tag;
        std::string way;
        int gems;
        int coinsAdded;
        int shown;
        int gemsLeft;
    };
    // A case gives the panel, the button, the gems before, the coins added by the claim, the total
    // the panel counts and the gems left. The run's 400 counts as already paid: a plain claim adds
    // 0, an ad adds 400 to make 800, and gems add 800 to make 1200 for a price of 15. Both panels
    // must follow the same rules.
    for (const Case& c : std::vector<Case>{{"UIDistanceRecord", "Claim", 20, 0, 400, 20},
                                           {"UIDistanceRecord", "ClaimByAd", 20, 400, 800, 20},
                                           {"UIChallengePlayFinish", "ClaimByGem", 15, 800, 1200, 0},
                                           {"UIChallengePlayFinish", "ClaimByAd", 0, 400, 800, 0}}) {
        Run(100, 112, 2, 2, 400, 3);
        Prefs().SetPlayerDiamond(c.gems);
        // Taken anew in each case, because the balance carries over from one claim to the next.
        const int coins = Prefs().PlayerCoin();
        UIManager::ShowUI(c.tag);
        EXPECT_EQ(TextOf(c.tag, "CoinRewardText"), "400");
        EXPECT_EQ(TextOf(c.tag, "VideoRewardText"), "+800");
        EXPECT_EQ(TextOf(c.tag, "GemRewardText"), "+1200");
        // The claim buttons stay hidden until the bar and stars have played, and the mask goes
        // away when they come.
        EXPECT_FALSE(ChildShown(c.tag, "Claim"));
        Seconds(2.5f);
        ASSERT_TRUE(ChildShown(c.tag, "Claim")) << c.tag;
        EXPECT_FALSE(ChildShown(c.tag, "UIMask"));
        auto* panel = UIManager::Get<ClaimResultPanel>(c.tag);
        // On the distance panel a run 12 past the record fills 12 / 20 = 0.6. The level panel is
        // expected at half for the same run.
        EXPECT_NEAR(panel->BarFill(), c.tag == "UIDistanceRecord" ? 0.6f : 0.5f, 1e-4);
        // This panel gives the number of stars itself, so nothing is added as in Lit.
        EXPECT_EQ(panel->LitStars(), 2);
        if (c.way == "ClaimByAd")
            Reward(c.tag, "ClaimByAd");
        else
            ASSERT_TRUE(host->Tap(c.tag + "/Root/" + c.way));
        EXPECT_EQ(Prefs().PlayerCoin(), coins + c.coinsAdded) << c.tag << " " << c.way;
        EXPECT_EQ(Prefs().PlayerDiamond(), c.gemsLeft);
        EXPECT_EQ(panel->GetedCoin, c.shown);
        Seconds(0.6f);
        EXPECT_FALSE(Shown(c.tag));
        EXPECT_TRUE(Shown("UIGameMission")) << c.tag;
        // The missions and main screens are hidden, so the next case cannot pass on a screen left
        // open by this one.
        UIManager::HideUI("UIGameMission");
        UIManager::HideUI("UIPlay");
    }
}

TEST_F(OldResultPanels, AClaimByGemsShortOfFifteenOffersGemsAndAStarlessClaimEndsInTheFailTip) {
    Run(100, 95, 0, 0, 300, 5);
    // One gem short of the price.
    Prefs().SetPlayerDiamond(14);
    const int coins = Prefs().PlayerCoin();
    UIManager::ShowUI("UIDistanceRecord");
    Seconds(1);
    ASSERT_TRUE(ChildShown("UIDistanceRecord", "Claim")) << "no star: no star animation";
    EXPECT_EQ(UIManager::Get<ClaimResultPanel>("UIDistanceRecord")->LitStars(), 0);
    ASSERT_TRUE(host->Tap("UIDistanceRecord/Root/ClaimByGem"));
    EXPECT_TRUE(Shown("UIGetMoreGems"));
    // The refused claim takes no gems, and the result panel stays open below the offer, as the tap
    // on Claim further down needs it.
    EXPECT_EQ(Prefs().PlayerDiamond(), 14);
    UIManager::HideUI("UIGetMoreGems");
    ASSERT_TRUE(host->Tap("UIDistanceRecord/Root/Claim"));
    // The plain claim adds nothing to the balance, as in the test above.
    EXPECT_EQ(Prefs().PlayerCoin(), coins);
    Seconds(0.6f);
    ASSERT_TRUE(Shown("UIFailTip"));
    EXPECT_TRUE(ChildShown("UIFailTip", "TrelmFailContent"));
    EXPECT_FALSE(ChildShown("UIFailTip", "PMFailContent"));
    // The close button comes later than the tip itself, so the tip cannot be tapped away the
    // moment it appears.
    EXPECT_FALSE(ChildShown("UIFailTip", "CloseBtn"));
    Seconds(1);
    ASSERT_TRUE(ChildShown("UIFailTip", "CloseBtn"));
    auto* tip = UIManager::Get<UIFailTip>("UIFailTip");
    // By the time the button shows, the strip behind it must have come to rest at its stored
    // position.
    EXPECT_EQ(tip->Child("CloseBG")->transform()->localPosition(), tip->CloseBGOriPosition);
    ASSERT_TRUE(host->Tap("UIFailTip/CloseBtn"));
    EXPECT_FALSE(Shown("UIFailTip"));
    EXPECT_TRUE(Shown("UIGameMission")) << "level 5 is above 2";
}

TEST_F(OldResultPanels, TheFinishTopShowsTheBalanceBeforeTheRewardAndKeepsItsStripAboveTheBottom) {
    Prefs().SetPlayerCoin(3000);
    Prefs().SetPlayerDiamond(42);
    UIManager::ShowUI("UIFinishTop");
    // The first number is the run's reward. The balance already holds it, so the bar starts at
    // 3000 - 700 = 2300.
    MessageMgr::SendMessage("UIFinishTop", {"FinishInfo", std::vector<int>{700, 2}});
    Frames(2);
    auto* top = UIManager::Get<UIFinishTop>("UIFinishTop");
    EXPECT_EQ(top->GetedCoinCount, 700);
    EXPECT_EQ(TextOf("UIFinishTop", "CoinText"), "2300");
    EXPECT_EQ(TextOf("UIFinishTop", "DiamondText"), "42");
    EXPECT_TRUE(ChildShown("UIFinishTop", "SceneUnlockView")) << "the farm road is not open yet";
    // Without a banner the strip sits 60 units up; with one it would make room at 230.
    auto* strip = dynamic_cast<eng::RectTransform*>(top->Child("BottomBG")->transform());
    EXPECT_FLOAT_EQ(strip->anchoredPosition().y, UIFinishTop::kStripWithoutBanner);
    // One message has a string instead of the list and the other a list that is too short. Both
    // must be ignored without touching the 700 already there.
    MessageMgr::SendMessage("UIFinishTop", {"FinishInfo", std::string("bad")});
    MessageMgr::SendMessage("UIFinishTop", {"FinishInfo", std::vector<int>{1}});
    EXPECT_EQ(top->GetedCoinCount, 700) << "a message of the wrong shape changes nothing";
}

TEST_F(OldResultPanels, TheCameraPlansOpenByLevelAndHomeGivesUpThePreparedLevel) {
    struct Case {
        int lv;
        bool planA, handB, home;
    };
    // Levels 9 and 10 stand on either side of the step that opens plan A. Level 1 alone has the
    // hand on plan B and no way home.
    for (const Case& c : {Case{1, false, true, false}, Case{3, false, false, true},
                          Case{9, false, false, true}, Case{10, true, false, true}}) {
        Prefs().SetChallengePlayCurrentLv(c.lv);
        UIManager::ShowUI("UISelectView");
        EXPECT_EQ(ChildShown("UISelectView", "PlanABtn"), c.planA) << c.lv;
        // The button and its switched-off picture take turns, so exactly one of them shows at any
        // level. Plan C shows neither.
        EXPECT_EQ(ChildShown("UISelectView", "PlanAOff"), !c.planA) << c.lv;
        EXPECT_EQ(ChildShown("UISelectView", "PlanBHandTip"), c.handB) << c.lv;
        EXPECT_EQ(ChildShown("UISelectView", "HomeBtn"), c.home) << c.lv;
        EXPECT_FALSE(ChildShown("UISelectView", "PlanCBtn"));
        EXPECT_FALSE(ChildShown("UISelectView", "PlanCOff"));
        UIManager::HideUI("UISelectView");
    }

    // A level has to be prepared before the choice is made, because the plans set the camera for
    // that level and Home gives it up.
    play->InitChallengePlay(10);
    UIManager::ShowUI("UISelectView");
    ASSERT_TRUE(host->Tap("UISelectView/Root/PlanABtn"));
    EXPECT_EQ(CameraFollow::Instance()->ViewType, CameraViewType::LookBack);
    EXPECT_FALSE(Shown("UISelectView"));
    EXPECT_TRUE(host->IsShown("QTEEvent")) << "the start gauge waits for the first tap";
    EXPECT_FALSE(Shown("UIGamePlay")) << "the older choice opens no play screen";

    UIManager::ShowUI("UISelectView");
    ASSERT_TRUE(host->Tap("UISelectView/Root/HomeBtn"));
    EXPECT_FALSE(Shown("UISelectView"));
    EXPECT_TRUE(Shown("UIPlay"));
    // Home must put back both the mode and the state, or the main screen would still be holding a
    // prepared level.
    EXPECT_EQ(play->PlayMode, PlayMode::Normal);
    EXPECT_EQ(play->GameState, GameState::WaitingToStart);

    // Opened again over a waiting gauge (a second level tap), it closes when the gauge starts the run.
    play->InitChallengePlay(10);
    UIManager::ShowUI("UISelectView");
    // Play is called directly, without a choice on the panel, so the panel has to close by itself
    // when the run starts.
    play->Play();
    EXPECT_FALSE(Shown("UISelectView"));

    // The old main screen keeps its level list during a run: a level asked for while the run
    // drives or finishes is not started over it.
    PlayerPrefsManager::Instance().SetChallengePlayCurrentLv(3);
    UIManager::ShowUI("UIPlay");
    for (GameState state : {GameState::Playing, GameState::Finished}) {
        // Level 4 is prepared anew in each round and its state is then forced, so a request that
        // slipped through would show as a changed level or state.
        play->InitChallengePlay(4);
        play->GameState = state;
        MessageMgr::SendMessage("ChallengePlay", MessageKeyValue("Level", 8));
        EXPECT_FALSE(Shown("UISelectView"));
        EXPECT_EQ(play->PlayingLv, 4);
        EXPECT_EQ(play->GameState, state);
    }
    play->GameState = GameState::WaitingToStart;
    // The same message is now accepted, which shows that the state was what held it back above.
    MessageMgr::SendMessage("ChallengePlay", MessageKeyValue("Level", 8));
    EXPECT_TRUE(Shown("UISelectView"));
    EXPECT_EQ(play->PlayingLv, 8);
}

TEST_F(OldResultPanels, TheBackKeyLeavesEachResultPanelOnceItCanBeLeft) {
    // Level 1, so each panel leads back to the main screen instead of the missions. That screen is
    // hidden at the end of each round.
    Run(100, 112, 2, 2, 400, 1);
    for (const char* tag : {"UITrelmFinished", "UIFinished", "UIDistanceRecord", "UIChallengePlayFinish"}) {
        UIManager::ShowUI(tag);
        Frames(1);
        // This first press comes too early and must be swallowed. It must not be remembered
        // either, since the test presses again once the panel can be left.
        host->Back();
        Frames(2);
        EXPECT_TRUE(Shown(tag)) << tag << " waits for its reward to arrive";
        Seconds(3);
        // After three seconds the reward block is there, and the key now works like the panel's
        // own button. The wait after it covers the closing animation.
        host->Back();
        Seconds(0.7f);
        EXPECT_FALSE(Shown(tag)) << tag;
        UIManager::HideUI("UIPlay");
    }
    // Past the first level, which the main screen would start again at once.
    PlayerPrefsManager::Instance().SetChallengePlayCurrentLv(2);
    UIManager::ShowUI("UISelectView");
    host->Back();
    Frames(2);
    EXPECT_FALSE(Shown("UISelectView"));
    EXPECT_TRUE(Shown("UIPlay"));
}

// Stands outside the fixture with a host of its own, because it needs the Pass mode and not the
// main road scene the fixture opens.
TEST(FailTipInThePassScene, ShowsThePassTextAndLeadsToThePassHomePanel) {
    GameHost host;
    host.LaunchFirstScene();
    // The two probes are what GameMode asks for the current mode, so replacing them puts the tip
    // in Pass mode without a Pass scene being loaded.
    GameMode::Probes().normal = [] { return false; };
    GameMode::Probes().pass = [] { return true; };
    // Two is the highest level that does not lead to the missions, so closing the tip has to end
    // at the Pass home panel.
    PlayerPrefsManager::Instance().SetPMPlayCurrentLv(2);
    UIManager::ShowUI("UIFinishTop");
    UIManager::ShowUI("UIFailTip");
    UIBase* tip = UIManager::GetUI("UIFailTip");
    EXPECT_TRUE(tip->Child("PMFailContent")->activeSelf());
    EXPECT_FALSE(tip->Child("TrelmFailContent")->activeSelf());
    // The close button is hidden at first, so enough frames must pass for it to appear before it
    // can be tapped.
    host.RunFrames(70);
    ASSERT_TRUE(host.Tap("UIFailTip/CloseBtn"));
    EXPECT_FALSE(UIManager::IsUIActiveByTag("UIFailTip"));
    // Closing the tip takes the finish top bar down with it.
    EXPECT_FALSE(UIManager::IsUIActiveByTag("UIFinishTop"));
    EXPECT_FALSE(UIManager::IsUIActiveByTag("UIGameMission")) << "Pass level 2 is not above 2";
    EXPECT_TRUE(UIManager::IsUIActiveByTag("UIPassModeStart"));
}
