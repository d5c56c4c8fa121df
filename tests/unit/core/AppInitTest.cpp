/*
 * Checks which start-up steps AppInit runs when it is created, on its first frame and after a
 * delay, and how it then handles play time, lost network and regained focus. A step observer set
 * before creation collects the step names, because creating the component already runs the
 * managers. The tests then advance the host by frames or move its clock and compare the names, the
 * counters or the panels that are open. Frame counts stand for time at 70 frames per second.
 */
#include <gtest/gtest.h>

#include "core/AppInit.h"
#include "core/PlayerPrefsManager.h"
#include "core/UIManager.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "park/OfflineMgr.h"
#include "platform/ReachabilityService.h"
#include "tests/support/GameHost.h"

namespace {

class AppInitTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The observer is static while the lambda holds this fixture. TearDown clears it, as a
        // step reported later would otherwise write into a destroyed object.
        AppInit::SetStepObserver([this](const char* name) { steps.push_back(name); });
        UIManager::SetCanvas(eng::GameObject::Create("Canvas"));
    }
    void TearDown() override { AppInit::SetStepObserver(nullptr); }
    AppInit* Create() { return eng::GameObject::Create("AppInit")->AddComponent<AppInit>(); }
    std::vector<std::string> steps;
    GameHost host;
};

}  // namespace

// Compares the complete list, so adding, removing or moving a start-up step means changing this
// list as well.
TEST_F(AppInitTest, StartsEveryManagerInItsOrderWhenCreated) {
    Create();
    const std::vector<std::string> expected = {
        "GameAnalyticsService::Initialize", "MySqlConnectMgr::Init", "Application::SetTargetFrameRate",
        "LanguageMgr::LoadLanguage", "SceneUnlockMgr::Init", "GameTimeMgr::LoginGame",
        "PlayerPrefsManager::InitDayWeek", "FinishRewardMgr::LoadConfig", "CarsDisplayMgr::LoadConfig",
        "CarsEquipMgr::LoadConfig", "LvsBuffMgr::LoadConfig", "MergeCarUpgradeMgr::LoadConfig",
        "MergeInfoMgr::LoadConfig", "BoostUpgradeMgr::LoadConfig", "CarFuelUpgradeMgr::LoadConfig",
        "CarFuelMgr::UpdateFuel", "AutoMergeMgr::Init", "LvStarManager::Init", "ChallengeLvInfo::Init",
        "SpritesMgr::Init", "MissionMgr::Init", "BuyCarMgr::Init", "GemBonusMgr::Init", "TrelmChestsMgr::Init",
        "JourneyPictureMgr::Init", "SpecialEventTimeMgr::Init", "MonsterCarsDisplayMgr::LoadConfig",
        "MonsterCarsEquipMgr::LoadConfig", "MonsterMergeInfoMgr::LoadConfig", "MonsterMergeCarUpgradeMgr::LoadConfig",
        "MonsterBuyCarMgr::Init", "MonsterChestsMgr::Init", "MonsterLvStarManager::Init", "PlayerEnergyMgr::Init",
        "MonsterCarFuelUpgradeMgr::LoadConfig", "MonsterCarFuelMgr::UpdateFuel", "DailyRewardsMgr::Init",
        "CarOfferMgr::Init", "NoAdsMgr::Init", "LimitedShopBundle::ActiveBundle", "CountryMgr::Init",
        "EnergyDaysMgr::Init"};
    EXPECT_EQ(steps, expected);
    EXPECT_EQ(eng::Application::targetFrameRate(), 70);
}

TEST_F(AppInitTest, FirstFrameThenTheFirstRunSetUpOneAndAHalfSecondsLater) {
    Create();
    steps.clear();
    host.RunFrames(1);
    // On this frame the delayed call is merely scheduled; the first-run steps it leads to are
    // covered by the second half of the test.
    EXPECT_EQ(steps, (std::vector<std::string>{"PlayerPrefsManager::PlayerCountry", "Tweens::DelayedCall",
                                               "NotifyManager::SetNotify", "DailyDealMgr::Init",
                                               "DatabaseMgr::UpdateHighestLevel",
                                               "GameAnalyticsService::SubscribeToAdImpressions"}));
    auto firstRun = [&] {
        return std::find(steps.begin(), steps.end(), std::string("MergeInfoMgr::InitFirstPark")) != steps.end();
    };
    eng::Time::SetTimeScale(0);  // real time: the set-up does not wait for the game's clock
    host.RunFrames(100);         // 1.43 s
    EXPECT_FALSE(firstRun());
    // 106 frames in total make 106 / 70 = 1.51 s, just past the delay of 1.5 s, where 100 frames
    // were still short of it.
    host.RunFrames(6);
    EXPECT_TRUE(firstRun());
    auto it = std::find(steps.begin(), steps.end(), std::string("MergeInfoMgr::InitFirstPark"));
    EXPECT_EQ(std::vector<std::string>(it, it + 5),
              (std::vector<std::string>{"MergeInfoMgr::InitFirstPark", "ParksUnlockMgr::Init",
                                        "CarCollectionMgr::Init", "MonsterMergeInfoMgr::InitFirstPark",
                                        "MonsterParksUnlockMgr::Init"}));
}

TEST_F(AppInitTest, ASecondInitialiserRemovesItselfWithoutStartingAnything) {
    AppInit* first = Create();
    steps.clear();
    // Held through a reference that turns false once the object is destroyed; a raw pointer could
    // not be tested for that. The duplicate starts no step at once, and a frame is run before its
    // removal is checked.
    eng::Ref<AppInit> second(Create());
    EXPECT_TRUE(steps.empty());
    host.RunFrames(1);
    EXPECT_FALSE(second);
    EXPECT_EQ(AppInit::Instance(), first);
}

TEST_F(AppInitTest, PlayTimeCountersDropTheirExcess) {
    PlayerPrefsManager::Instance().SetRecordedMinutes(12);
    // Minutes are the stored unit here: 12 * 60 = 720 seconds.
    EXPECT_EQ(AppInit::RecordedSeconds(), 720);
    Create();
    host.RunFrames(1);  // the first tick only marks the first frame
    // A frame of 1.5 s of game time (the engine caps a real frame at a third of a second, so the
    // time scale makes up the rest) counts one second and drops the other half.
    eng::Time::SetTimeScale(6.0f);
    host.RunFrames(1, 0.25f);
    EXPECT_EQ(AppInit::RecordedSeconds(), 721);
    EXPECT_EQ(AppInit::RecordedSixSeconds(), 0);
    // With the earlier frame this makes 4 * 1.5 = 6 s. The seconds counter still gains just one
    // per frame, 720 + 4 = 724 and not 726, because the half second left over is dropped each
    // time. The six-second counter adds up the full frame time and so reaches its first step. 724
    // seconds are still 12 whole minutes.
    for (int i = 0; i < 3; ++i) host.RunFrames(1, 0.25f);  // 6 s of frame time: one six-second step
    EXPECT_EQ(AppInit::RecordedSixSeconds(), 1);
    EXPECT_EQ(AppInit::RecordedSeconds(), 724);
    EXPECT_EQ(AppInit::RecordedMinutes(), 12);
}

TEST_F(AppInitTest, NoNetworkPanelOnlyOnceTheGameIsEntered) {
    AppInit* init = Create();
    host.RunFrames(2);
    auto network = std::make_shared<LocalReachabilityService>();
    network->SetReachability(NetworkReachability::NotReachable);
    ReachabilityService::Install(network);
    host.RunFrames(2);
    EXPECT_FALSE(UIManager::IsUIActiveByTag(UITagType::UINoNetwork));
    init->SetGameEntered(true);
    host.RunFrames(1);
    EXPECT_TRUE(UIManager::IsUIActiveByTag(UITagType::UINoNetwork));
    // The network stays away over these frames, so a panel opened anew on each frame would show up
    // as more than one tag.
    host.RunFrames(3);
    EXPECT_EQ(std::count(UIManager::UITags().begin(), UIManager::UITags().end(), "UINoNetwork"), 1);
}

TEST_F(AppInitTest, LongPauseOffersOfflineEarningsOnlyFromThreeHundredSeconds) {
    Create();
    host.RunFrames(2);
    struct Case {
        double away;
        bool offered;
    };
    // The offline reward decides too: the earnings count from the first use of the offline clock.
    OfflineMgr::Instance();
    // The limit is inclusive: 299 seconds offer nothing, 300 do. The short absence comes first
    // because a panel opened by the longer one could still be open and spoil the check.
    for (Case c : {Case{299, false}, Case{300, true}}) {
        host.SetFocus(false);
        host.AdvanceClock(c.away);
        host.SetFocus(true);
        EXPECT_EQ(UIManager::IsUIActiveByTag(UITagType::UIGameOffline), c.offered) << c.away;
        // The stored moment is cleared on return whether or not earnings were offered, so the next
        // absence is not measured from an old one.
        EXPECT_FALSE(AppInit::Instance()->LostFocusTime.has_value());
    }
}
