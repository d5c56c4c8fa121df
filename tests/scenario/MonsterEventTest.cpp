// The Monster event played from the normal home screen: the event button, the entry pop-up, the
// switch through "MidLoading" to "MonsterPlayScene", a won run with its payment and chest, a lost
// run, a chest opened with energy, and the way back to "MainScene" with the normal park as it was.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/PlayerPrefsManager.h"
#include "core/RemoteConfigMgr.h"
#include "core/UIManager.h"
#include "engine/core/SceneManager.h"
#include "engine/data/PlayerPrefs.h"
#include "monster/MonsterCarFuelMgr.h"
#include "monster/MonsterCarsPrefabMgr.h"
#include "monster/MonsterChestsMgr.h"
#include "monetisation/RewardAdBtnMgr.h"
#include "monster/MonsterLvStarManager.h"
#include "monster/MonsterMergeCarUpgradeMgr.h"
#include "monster/MonsterMergeInfoMgr.h"
#include "monster/MonsterPlayMgr.h"
#include "monster/SpecialEventTimeMgr.h"
#include "platform/RemoteConfigService.h"
#include "road/PlayManager.h"
#include "road/PlayerCarsManager.h"
#include "tests/support/FakeRemoteConfigService.h"
#include "tests/support/GameHost.h"
#include "tests/support/LogCapture.h"

namespace {

// Each test starts from the home screen of a launched game whose event is already open, so a
// test's own steps begin at the event button. The helpers are meant to be called in order:
// EnterMonsterScene, then StartRun, then AwaitResult. Their ASSERTs return from the helper alone,
// so after a failure inside one the test body still runs on and may report follow-up failures.
class MonsterEvent : public ::testing::Test {
protected:
    void SetUp() override {
        // The remote values and the saved preferences are put in place before host.Launch(), so
        // that start-up already finds them. The best car level saved below, 13, just meets the
        // unlock level of 13 set here.
        remote = std::make_shared<FakeRemoteConfigService>();
        RemoteConfigService::Install(remote);
        remote->SetActiveValue("cfg_monster_unlockLevel", "13");
        remote->SetActiveValue("cfg_monster_endDays", "3");
        remote->SetActiveValue("cfg_randomBuff_enable", "0");
        eng::PlayerPrefs::SetInt("Guide_GuideStep", 16);  // past the tutorial
        eng::PlayerPrefs::SetInt("AgreedPrivacy", 1);
        eng::PlayerPrefs::SetInt("MergedOutCarMaxLv", 13);  // the normal park's best car opens the event
        host.Launch();
        // At 70 frames a second this waits up to 840 frames, or 12 s, for the home screen.
        ASSERT_TRUE(host.RunUntil([] { return UIManager::IsUIActiveByTag("UIStart"); }, 70 * 12));
        host.RunFrames(70);
        // The offer does not have to come up, so it is hidden only when it is shown.
        if (UIManager::IsUIActiveByTag("UILimitedTimeOffer")) UIManager::HideUI("UILimitedTimeOffer");
        // Taken before a test touches the event, as the reference for the check that the normal
        // park's save is unchanged on return.
        normalPark = eng::PlayerPrefs::GetString("ParkInfomation", "");
    }

    static bool Shown(const std::string& tag) { return UIManager::IsUIActiveByTag(tag); }
    // Gives an empty name when no scene is active, so a comparison fails with a readable value
    // instead of dereferencing null.
    static std::string ActiveScene() {
        eng::Scene* scene = eng::SceneManager::GetActiveScene();
        return scene ? scene->name : "";
    }
    static PlayerPrefsManager& Prefs() { return PlayerPrefsManager::Instance(); }
    // The coins of a run: the finish reward, the stars' coins and the trucks' share on top.
    static int RunCoins(int stars) {
        // The bonus is rounded up on the whole subtotal, not on each part. With made-up figures, a
        // finish reward of 100, 35 coins a star and a rate of 0.1, three stars give 205, the bonus
        // is ceil(20.5) = 21 and the run pays 226. With no stars, 100 + 10 = 110.
        const int subtotal = RemoteConfigMgr::Instance().FinishRewardConfig() +
                             stars * RemoteConfigMgr::Instance().OneStarAwardConfig();
        return subtotal + static_cast<int>(std::ceil(MonsterCarFuelMgr::Instance().GameOfflineRate() *
                                                     static_cast<float>(subtotal)));
    }

    // From the home screen's event button into the Monster scene's home panel; records the scenes passed.
    void EnterMonsterScene() {
        ASSERT_TRUE(host.Tap("UIStart/SpecialEventBtn/Root"));
        ASSERT_TRUE(Shown("UISpecialEvent"));
        EXPECT_FALSE(Shown("UIStart"));
        host.RunFrames(40);  // the pop-in
        ASSERT_TRUE(host.Tap("UISpecialEvent/Root/MonsterPlayBtn"));
        // Registered after the tap but before further frames run, so the loads made during the
        // wait are recorded in order. The callback captures this fixture and is therefore removed
        // again below.
        const int id = eng::SceneManager::AddSceneLoadedListener(
            [this](eng::Scene& s, eng::LoadSceneMode) { scenes.push_back(s.name); });
        // The three conditions belong together: the controller must exist, its home panel must be
        // up, and the loading panel must be gone before the scene can be tapped.
        ASSERT_TRUE(host.RunUntil([] { return MonsterPlayMgr::Instance() && Shown("UIMonsterPlay") &&
                                              !Shown("UIMidLoading"); },
                                  70 * 10));
        eng::SceneManager::RemoveSceneLoadedListener(id);
        host.RunFrames(5);
    }

    // Play, a camera view and the start tap, as the Monster screens take them.
    void StartRun() {
        ASSERT_TRUE(host.Tap("UIMonsterPlay/Root/OnGameStart/PlayBtnContent/PlayBtn"));
        ASSERT_TRUE(Shown("UIMonsterSelectView"));
        ASSERT_TRUE(host.Tap("UIMonsterSelectView/Root/PlanBBtn"));
        host.RunFrames(2);
        // This tap sets the run going, and the state is checked at once, with no frame in between.
        // A run that ends immediately would fail here, so it cannot be started through this
        // helper.
        ASSERT_TRUE(host.Tap("MonsterQTEEvent"));
        ASSERT_EQ(MonsterPlayMgr::Instance()->GameState, GameState::Playing);
    }

    // The result panel, once its reward block has arrived.
    void AwaitResult() {
        // Allows 120 s of frames for the run to end, then 3 s more, because the panel ignores its
        // continue tap until the reward block is in.
        ASSERT_TRUE(host.RunUntil([] { return Shown("UIMonsterFinished"); }, 70 * 120));
        host.RunFrames(70 * 3);
    }

    // A short first level, so the six starter trucks reach the line on their fuel.
    static void ShortLevels() {
        // The rows are taken by reference, so the manager's own table changes: level 1 gets 25 and
        // level 2 gets 30. The scene is already up by then, so the tests call Init() after this.
        auto& rows = MonsterLvStarManager::Instance().LvsStarsDistance.DistanceInfo;
        for (auto& row : rows)
            row.Star_1 = 20 + 5 * row.Level;
    }

    GameHost host;
    std::shared_ptr<FakeRemoteConfigService> remote;
    std::string normalPark;
    // Filled by the listener in EnterMonsterScene; the return to the main scene is not recorded.
    std::vector<std::string> scenes;
};

}  // namespace

TEST_F(MonsterEvent, FromTheHomeButtonThroughMidLoadingToTheMonsterHomeAndBackWithTheParkIntact) {
    EXPECT_EQ(SpecialEventTimeMgr::Instance().MonsterTruckEventState(), SpecialEventTimeMgr::Running);
    ASSERT_TRUE(host.IsShown("UIStart/SpecialEventBtn/Root"));
    EXPECT_EQ(host.TextOf("UIStart/SpecialEventBtn/Root/TimeTip"), "3d. 0h");
    // Must be created before the scene is entered, or errors logged while it builds would be
    // missed.
    LogCapture log;  // the Monster scene, its road and its panels build without a fault
    EnterMonsterScene();
    for (const auto& line : log.Lines(eng::LogLevel::Error))
        ADD_FAILURE() << line.text;
    // The vectors are compared whole, so a repeated load, an extra scene or a swapped order fails
    // too.
    EXPECT_EQ(scenes, (std::vector<std::string>{"MidLoading", "MonsterPlayScene"}));
    EXPECT_EQ(ActiveScene(), "MonsterPlayScene");
    EXPECT_EQ(UIManager::MainUI(), "UIMonsterPlay");
    EXPECT_FALSE(Shown("UISpecialEvent"));
    EXPECT_EQ(host.TextOf("UIMonsterPlay/Root/OnGameStart/PlayBtnContent/PlayBtn/PlayLevelText"), "Level 1");

    ASSERT_TRUE(host.Tap("UIMonsterPlay/Root/BackToMain"));
    // Waits for the main scene's own controller as well as for the loading panel to go, mirroring
    // the wait on the way in.
    ASSERT_TRUE(host.RunUntil([] { return PlayManager::Instance() && !Shown("UIMidLoading"); }, 70 * 10));
    EXPECT_EQ(ActiveScene(), "MainScene");
    EXPECT_EQ(MonsterPlayMgr::Instance(), nullptr);
    EXPECT_FALSE(Shown("UIMonsterPlay"));
    EXPECT_TRUE(Shown("UIPlay"));
    EXPECT_EQ(UIManager::MainUI(), "UIPlay");
    // Compares the saved text itself, so even a rewrite of the same park in another form would
    // count as a change.
    EXPECT_EQ(eng::PlayerPrefs::GetString("ParkInfomation", ""), normalPark);
}

TEST_F(MonsterEvent, AWonRunPaysAtOnceLeavesAChestAndTheNextLevelFollowsALostRunPaysWithoutEither) {
    EnterMonsterScene();
    ShortLevels();
    MonsterPlayMgr::Instance()->Init();
    // The pointer serves both runs, as the Monster scene stays loaded between them.
    MonsterPlayMgr* play = MonsterPlayMgr::Instance();
    const int coins = Prefs().PlayerCoin();

    StartRun();
    EXPECT_EQ(PlayerCarsManager::Instance().PlayerCars.size(), 6u) << "one truck per parked truck";
    AwaitResult();
    // Fatal on purpose: the checks that follow on level, chest and success panel suppose a win.
    ASSERT_GT(play->StarCount, 0) << "a won run has at least one star";
    EXPECT_EQ(Prefs().PlayerCoin(), coins + play->TotalReward) << "paid when the run ended";
    EXPECT_EQ(play->TotalReward, RunCoins(play->StarCount));
    EXPECT_EQ(Prefs().MonsterPlayCurrentLv(), 2);
    EXPECT_TRUE(MonsterChestsMgr::Instance().IsChestEnable(1));
    EXPECT_EQ(MonsterChestsMgr::Instance().GetChestInfo(1)->OpenEnergy, 15);
    EXPECT_EQ(host.TextOf("UIMonsterFinished/Root/GameRewardInfo/NormalReward"), "+" + std::to_string(play->TotalReward));
    EXPECT_TRUE(host.IsShown("UIMonsterFinished/Root/SuccessContent"));
    EXPECT_TRUE(host.IsShown("UIMonsterFinished/Root/ChestGuideContent/Guide_1")) << "the first win points at its chest";
    // Copied now, so the check after continuing does not depend on what TotalReward holds by then.
    const int won = play->TotalReward;

    ASSERT_TRUE(host.Tap("UIMonsterFinished/Root/TapToContinue"));
    ASSERT_TRUE(host.RunUntil([] { return Shown("UIMonsterPlay"); }, 70 * 2));
    EXPECT_EQ(Prefs().PlayerCoin(), coins + won) << "continuing pays nothing more";
    EXPECT_EQ(play->PlayingLv, 2);
    EXPECT_EQ(play->GameState, GameState::WaitingToStart);
    host.RunFrames(5);

    // A fresh baseline, so the lost run's payment is measured apart from the first run's.
    const int before = Prefs().PlayerCoin();
    StartRun();
    host.RunFrames(10);
    ASSERT_TRUE(host.Tap("UIMonsterPlay/Root/OnGamePlay/HomeBtn"));  // the fuel runs out: a loss
    AwaitResult();
    EXPECT_EQ(play->StarCount, 0);
    EXPECT_EQ(Prefs().MonsterPlayCurrentLv(), 2) << "a loss does not advance";
    EXPECT_FALSE(MonsterChestsMgr::Instance().IsChestEnable(2)) << "nor leave a chest";
    // With no stars the subtotal is the finish reward alone, and the bonus is worked out on that.
    EXPECT_EQ(play->TotalReward, RunCoins(0)) << "the finish reward and its bonus";
    EXPECT_EQ(Prefs().PlayerCoin(), before + play->TotalReward);
    EXPECT_TRUE(host.IsShown("UIMonsterFinished/Root/FailContent"));
    EXPECT_FALSE(host.IsShown("UIMonsterFinished/Root/ChestGuideContent/Guide_1"));
}

TEST_F(MonsterEvent, AWonChestOpensWithEnergyForGemsAndTheEntryPopUpShowsTheRow) {
    EnterMonsterScene();
    ShortLevels();
    MonsterPlayMgr::Instance()->Init();
    StartRun();
    AwaitResult();
    ASSERT_TRUE(host.IsShown("UIMonsterFinished/Root/MonsterChests/Chest_1"));
    EXPECT_EQ(host.TextOf("UIMonsterFinished/Root/MonsterChests/Chest_1/EnergyText"), "15");

    // Set after the run, so the balance at the tap is known: 20 covers the chest's 15 and leaves
    // the 5 checked below.
    Prefs().SetPlayerEnergy(20);
    const int gems = Prefs().PlayerDiamond();
    ASSERT_TRUE(host.Tap("UIMonsterFinished/Root/MonsterChests/Chest_1"));
    EXPECT_EQ(Prefs().PlayerEnergy(), 5);
    EXPECT_EQ(Prefs().PlayerDiamond(), gems + 5) << "the first Monster chest pays five gems";
    EXPECT_TRUE(Shown("UIGemRewardTip"));
    EXPECT_FALSE(MonsterChestsMgr::Instance().IsChestEnable(1));
    EXPECT_FALSE(host.IsShown("UIMonsterFinished/Root/ChestGuideContent/Guide_1")) << "the arrow goes with it";
}

TEST_F(MonsterEvent, TheResultTakesNoTapBeforeItsRewardAndItsVideoPaysTheRunOnceMore) {
    EnterMonsterScene();
    ShortLevels();
    MonsterPlayMgr::Instance()->Init();
    StartRun();
    // AwaitResult is not used here, because it would wait until the reward block is in and the
    // early tap could not be tried.
    ASSERT_TRUE(host.RunUntil([] { return Shown("UIMonsterFinished"); }, 70 * 120));
    // The assertion says that the tap was delivered; that the panel ignored it shows a second
    // later, when it is still up.
    ASSERT_TRUE(host.Tap("UIMonsterFinished/Root/TapToContinue"));
    host.RunFrames(70);
    EXPECT_TRUE(Shown("UIMonsterFinished")) << "a tap before the reward block arrived does nothing";

    host.RunFrames(70 * 3);
    MonsterPlayMgr* play = MonsterPlayMgr::Instance();
    const int coins = Prefs().PlayerCoin();
    eng::Transform* video = UIManager::GetUI("UIMonsterFinished")->ThisPanel->transform()->Find(
        "Root/GameRewardInfo/ClaimByVideo");
    auto* reward = video ? video->gameObject()->GetComponent<RewardBase>() : nullptr;
    // The reward callback is called directly, so no video has to play. It is checked first because
    // calling an empty one would throw.
    ASSERT_TRUE(reward && reward->RewardDelegate);
    // The label shows the doubled total, yet the claim adds one more share, since the first was
    // paid when the run ended. For a run of 226 coins it reads +452 and the balance grows by 226.
    EXPECT_EQ(host.TextOf("UIMonsterFinished/Root/GameRewardInfo/ClaimByVideo/VideoReward"),
              "+" + std::to_string(2 * play->TotalReward));
    reward->RewardDelegate();
    EXPECT_EQ(Prefs().PlayerCoin(), coins + play->TotalReward) << "the run's coins once more";
    ASSERT_TRUE(host.RunUntil([] { return Shown("UIMonsterPlay"); }, 70 * 2));
    EXPECT_FALSE(Shown("UIMonsterFinished"));
}

TEST_F(MonsterEvent, TheBackKeyOffersTheExitOnlyWhileTheHomeWaitsAndTheMarketOpensAtLevelNine) {
    EnterMonsterScene();
    EXPECT_FALSE(host.IsShown("UIMonsterPlay/Root/OnGameStart/BuyCarBtn"));
    // This is the Monster park's own best level, separate from the normal park's 13 set in SetUp,
    // which is why the button was still hidden above.
    MonsterMergeCarUpgradeMgr::Instance().SetMergedOutCarMaxLv(9);
    UIManager::ShowUI("UIMonsterPlay");  // focused again
    host.RunFrames(2);
    EXPECT_TRUE(host.IsShown("UIMonsterPlay/Root/OnGameStart/BuyCarBtn"));

    StartRun();
    host.Back();
    host.RunFrames(2);
    EXPECT_FALSE(Shown("UIExitGame")) << "not during a run";
    // Ends the run early, so this test does not need ShortLevels().
    ASSERT_TRUE(host.Tap("UIMonsterPlay/Root/OnGamePlay/HomeBtn"));
    AwaitResult();
    ASSERT_TRUE(host.Tap("UIMonsterFinished/Root/TapToContinue"));
    ASSERT_TRUE(host.RunUntil([] { return Shown("UIMonsterPlay"); }, 70 * 2));
    host.RunFrames(2);
    host.Back();
    host.RunFrames(2);
    // Returning here passes the test, with the checks on the prompt left out.
    if (!UIManager::HasPanelClass("UIExitGame")) return;  // a build without the exit prompt stays home
    EXPECT_TRUE(Shown("UIExitGame"));
    EXPECT_FALSE(Shown("UIMonsterPlay"));
}

TEST_F(MonsterEvent, TrucksWithoutADrivingModelAreLeftOutAndTheEmptyRunEndsAsAPaidLoss) {
    EnterMonsterScene();
    // The starter trucks' driving model was looked for and not found (that miss is logged once,
    // where the model is loaded).
    MonsterCarsPrefabMgr::Instance().PlayCarPrefabDic["Doggy Monster Truck Preset"] = nullptr;
    const int coins = Prefs().PlayerCoin();
    // The steps of StartRun are repeated by hand, because that helper asserts the Playing state
    // and this run is already Finished after the start tap.
    ASSERT_TRUE(host.Tap("UIMonsterPlay/Root/OnGameStart/PlayBtnContent/PlayBtn"));
    ASSERT_TRUE(host.Tap("UIMonsterSelectView/Root/PlanBBtn"));
    host.RunFrames(2);
    ASSERT_TRUE(host.Tap("MonsterQTEEvent"));
    EXPECT_TRUE(PlayerCarsManager::Instance().PlayerCars.empty());
    EXPECT_EQ(MonsterPlayMgr::Instance()->GameState, GameState::Finished) << "lost at the first check";
    AwaitResult();
    MonsterPlayMgr* play = MonsterPlayMgr::Instance();
    EXPECT_EQ(play->StarCount, 0);
    EXPECT_EQ(play->TotalReward, RunCoins(0)) << "the finish reward and its bonus";
    EXPECT_EQ(Prefs().PlayerCoin(), coins + play->TotalReward);
    // The loss is paid, but the level stays where it began.
    EXPECT_EQ(Prefs().MonsterPlayCurrentLv(), 1);
}
