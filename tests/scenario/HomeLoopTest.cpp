// The main loop as a new player meets it: the home screen with the tutorial, the add-car button
// and its cool-down, a numbered level from the level button to the result panel and back home.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/PlayerPrefsManager.h"
#include "core/UIManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/media/AudioSource.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "monetisation/GameLimitedTimeOfferMgr.h"
#include "monetisation/RewardAdBtnMgr.h"
#include "park/GameGuideMgr.h"
#include "park/MergeCarUpgradeMgr.h"
#include "park/MergeInfoMgr.h"
#include "park/UIStart.h"
#include "platform/RemoteConfigService.h"
#include "road/AddCarUpgrade.h"
#include "road/CoolDownTimeMgr.h"
#include "road/GameProgress.h"
#include "road/PlayManager.h"
#include "road/UIGameFinish.h"
#include "tests/support/FakeRemoteConfigService.h"
#include "tests/support/GameHost.h"

namespace {

class HomeLoop : public ::testing::Test {
protected:
    void SetUp() override {
        remote = std::make_shared<FakeRemoteConfigService>();
        RemoteConfigService::Install(remote);
        // Parked cars earn nothing here, so every coin counted is one the test expects.
        remote->SetActiveValue("cfg_coins_perCar_init", "0");
    }
    // A tap on the add-car button; the player closes a new car's pop-up.
    void BuyCar() {
        ASSERT_TRUE(host.Tap("UIStart/AddCarBtn"));
        host.RunFrames(15);
        UIManager::HideUI("UINewCarUnlock");
    }

    // Launches through the loading screens to the home screen.
    void LaunchToHome() {
        host.Launch();
        ASSERT_TRUE(host.RunUntil([] { return UIManager::IsUIActiveByTag("UIStart"); }, 70 * 12));
        host.RunFrames(2);
        // A new player answers the privacy consent first.
        if (UIManager::IsUIActiveByTag("UIGamePrivacy")) {
            ASSERT_TRUE(host.Tap("UIGamePrivacy/Root/OkBtn"));
        }
    }
    // A player who has finished the tutorial.
    static void PastTutorial() { eng::PlayerPrefs::SetInt("Guide_GuideStep", 16); }

    static PlayerPrefsManager& Prefs() { return PlayerPrefsManager::Instance(); }
    static int Step() { return GameGuideMgr::Instance().GuideStep(); }
    static int Coins() { return Prefs().PlayerCoin(); }
    static int PiggyEnergy() { return eng::PlayerPrefs::GetInt("PiggyBank_CurBankEnergy", 0); }
    static ParkUnit Slot(int n) {
        return MergeInfoMgr::Instance().GetParkUnitInfo("Park_" + std::to_string(n)).value_or(ParkUnit{});
    }
    static int CarsParked() {
        int n = 0;
        for (const auto& unit : MergeInfoMgr::Instance().ParkUnits().parkUnits)
            n += unit.ParkedCar ? 1 : 0;
        return n;
    }
    static bool Heard(const std::string& clip) {
        for (const auto& play : eng::AudioSource::PlayLog())
            if (play.clip == clip) return true;
        return false;
    }
    // A floating tip or label showing exactly this text.
    static bool TextShown(const std::string& value) {
        for (eng::GameObject* go : eng::Player::Get().AllObjects())
            if (auto* text = go->GetComponent<eng::Text>())
                if (go->activeInHierarchy() && text->text() == value) return true;
        return false;
    }
    // The panel's rewarded-ad button pays out, as a watched ad does.
    static void WatchAd(const std::string& tag) {
        UIBase* panel = UIManager::GetUI(tag);
        ASSERT_NE(panel, nullptr);
        eng::GameObject* btn = panel->Child("RewardBtn");
        ASSERT_NE(btn, nullptr);
        auto* reward = btn->GetComponent<RewardBase>();
        ASSERT_TRUE(reward && reward->RewardDelegate);
        reward->RewardDelegate();
    }

    // The level button, the first angle and the first tap of the start gauge.
    void StartLevel() {
        ASSERT_TRUE(host.Tap("UIStart/LevelBtn"));
        ASSERT_TRUE(UIManager::IsUIActiveByTag("UIPlayView"));
        ASSERT_TRUE(host.Tap("UIPlayView/Root/Angle_1_Btn"));
        ASSERT_TRUE(UIManager::IsUIActiveByTag("UIGamePlay"));
        host.RunFrames(2);
        ASSERT_TRUE(host.Tap("QTEEvent"));
        ASSERT_EQ(PlayManager::Instance()->GameState, GameState::Playing);
    }
    std::string WaitForResult() {
        std::string shown;
        host.RunUntil(
            [&] {
                if (UIManager::IsUIActiveByTag("UIGameFinish")) shown = "UIGameFinish";
                if (UIManager::IsUIActiveByTag("UIGameFailed")) shown = "UIGameFailed";
                return !shown.empty();
            },
            70 * 120);
        return shown;
    }

    std::shared_ptr<FakeRemoteConfigService> remote;
    GameHost host;
};

}  // namespace

TEST_F(HomeLoop, AFirstLaunchShowsTheFirstTutorialStepAndHidesTheButtonsItHasNotReached) {
    LaunchToHome();
    EXPECT_EQ(Step(), 1);
    EXPECT_TRUE(host.IsShown("UIGameGuide/Root/Guide_1"));
    EXPECT_TRUE(host.IsShown("UIStart/AddCarBtn"));
    EXPECT_TRUE(host.IsShown("UIStart/DragCarMask"));
    for (const char* hidden : {"LevelBtn", "AutoMergeBtn", "PlayerCoin", "PlayerEnergy", "Setting", "ShopBtn",
                               "CarsBtn", "DeleteCar", "RankBtn", "GameProgress", "GameMode"})
        EXPECT_FALSE(host.IsShown(std::string("UIStart/") + hidden)) << hidden;
    EXPECT_FALSE(UIManager::IsUIActiveByTag("UIGameOffline"));
}

TEST_F(HomeLoop, TheAddCarButtonBuysIntoTheFirstEmptyUnlockedSlotAndWalksTheTutorial) {
    LaunchToHome();
    const int price = MergeCarUpgradeMgr::Instance().AddCarCost();
    const int parked = CarsParked();
    ASSERT_FALSE(Slot(7).ParkedCar);
    BuyCar();
    EXPECT_EQ(Coins(), 1000 - price);
    EXPECT_TRUE(Slot(7).ParkedCar);
    EXPECT_EQ(CarsParked(), parked + 1);
    EXPECT_TRUE(Heard("AddCar"));
    EXPECT_EQ(Step(), 2);
    EXPECT_TRUE(host.IsShown("UIGameGuide/Root/Guide_2"));
    EXPECT_FALSE(host.IsShown("UIGameGuide/Root/Guide_1"));
    // Coins equal to the price are enough and leave none.
    Prefs().SetPlayerCoin(MergeCarUpgradeMgr::Instance().AddCarCost());
    BuyCar();
    EXPECT_EQ(Coins(), 0);
    EXPECT_EQ(Step(), 3);
}

TEST_F(HomeLoop, TheAddCarButtonRefusesAsTheParkAndTheCoinsSay) {
    PastTutorial();
    LaunchToHome();
    // Short of coins: a tip and the sound, nothing bought.
    Prefs().SetPlayerCoin(0);
    const int parked = CarsParked();
    eng::AudioSource::ClearPlayLog();
    BuyCar();
    EXPECT_TRUE(TextShown("Opps, lack of coins!"));
    EXPECT_TRUE(Heard("NoMoney"));
    EXPECT_EQ(CarsParked(), parked);
    EXPECT_EQ(Step(), 16);

    // The older screens' button opens the lack-of-coins panel instead.
    auto* old =
        eng::GameObject::CreateWith<eng::RectTransform>("OldAddCar", UIManager::Canvas()->transform());
    static_cast<eng::RectTransform*>(old->transform())->SetSizeDelta({200, 200});
    old->AddComponent<eng::Image>();
    old->AddComponent<AddCarUpgrade>();
    host.RunFrames(1);
    ASSERT_TRUE(host.Tap("Canvas/OldAddCar"));
    EXPECT_TRUE(UIManager::IsUIActiveByTag("UILackCoins"));
    UIManager::HideUI("UILackCoins");

    // Every unlocked slot taken while slots are still locked: "No More Place".
    Prefs().SetPlayerCoin(100000);
    for (const auto& unit : MergeInfoMgr::Instance().ParkUnits().parkUnits)
        if (unit.Unlocked && !unit.ParkedCar) MergeInfoMgr::Instance().AddCar("Morva", 1, unit.ParkId);
    PlayManager::Instance()->RefleshPark();
    host.RunFrames(70);
    eng::AudioSource::ClearPlayLog();
    const int coins = Coins();
    BuyCar();
    EXPECT_TRUE(TextShown("No More Place"));
    EXPECT_TRUE(Heard("NoMoney"));
    EXPECT_EQ(Coins(), coins);

    // The whole park open and full: the same reaction, the button greyed.
    for (const auto& unit : MergeInfoMgr::Instance().ParkUnits().parkUnits)
        if (!unit.Unlocked) MergeInfoMgr::Instance().UpdateParkInfo({unit.ParkId, "Morva", 1, true, true});
    PlayManager::Instance()->RefleshPark();
    host.RunFrames(2);
    eng::AudioSource::ClearPlayLog();
    BuyCar();
    EXPECT_TRUE(Heard("NoMoney"));
    EXPECT_EQ(Coins(), coins);
    EXPECT_TRUE(host.IsShown("UIStart/AddCarBtn/DisableImg"));
}

TEST_F(HomeLoop, TheCoolDownCoversTheButtonAfterTheRemoteNumberOfCarsAndARewardedAdEndsIt) {
    remote->SetActiveValue("cfg_cooldown_enable", "1");
    remote->SetActiveValue("cfg_cooldown_trigger_cars", "2");
    remote->SetActiveValue("cfg_cooldown_time_s", "60");
    PastTutorial();
    LaunchToHome();
    BuyCar();
    EXPECT_FALSE(host.IsShown("UIStart/AddCarBtn/CoolDown"));
    BuyCar();
    ASSERT_TRUE(host.IsShown("UIStart/AddCarBtn/CoolDown"));
    EXPECT_EQ(host.TextOf("UIStart/AddCarBtn/CoolDown/CoolDownTimeText"), "01:00");
    // The covered button buys nothing; the cover opens the panel.
    const int coins = Coins();
    ASSERT_TRUE(host.Tap("UIStart/AddCarBtn/CoolDown"));
    EXPECT_EQ(Coins(), coins);
    ASSERT_TRUE(UIManager::IsUIActiveByTag("UICoolDown"));
    WatchAd("UICoolDown");
    EXPECT_TRUE(UIManager::IsUIActiveByTag("UICoolDown")) << "the grant takes effect on the next frame";
    host.RunFrames(1);
    EXPECT_FALSE(UIManager::IsUIActiveByTag("UICoolDown"));
    EXPECT_EQ(CoolDownTimeMgr::Instance().LeftSeconds, 0);
    EXPECT_FALSE(host.IsShown("UIStart/AddCarBtn/CoolDown"));
    BuyCar();
    EXPECT_LT(Coins(), coins);
}

TEST_F(HomeLoop, TheCoolDownRunsOutOnItsOwnAndTheCloseButtonRaisesTheLevelHint) {
    remote->SetActiveValue("cfg_cooldown_enable", "1");
    remote->SetActiveValue("cfg_cooldown_trigger_cars", "1");
    remote->SetActiveValue("cfg_cooldown_time_s", "2");
    PastTutorial();
    LaunchToHome();
    BuyCar();
    ASSERT_TRUE(host.Tap("UIStart/AddCarBtn/CoolDown"));
    host.RunFrames(30);  // the panel's body scales in
    ASSERT_TRUE(host.Tap("UICoolDown/Root/Close"));
    EXPECT_FALSE(UIManager::IsUIActiveByTag("UICoolDown"));
    host.RunFrames(1);
    EXPECT_TRUE(host.IsShown("UIStart/LevelBtn/HandTip"));
    EXPECT_TRUE(host.RunUntil([&] { return !host.IsShown("UIStart/AddCarBtn/CoolDown"); }, 70 * 3));
}

TEST_F(HomeLoop, ALevelFromTheLevelButtonToTheWinPanelAndBackHome) {
    PastTutorial();
    LaunchToHome();
    ASSERT_TRUE(host.IsShown("UIStart/LevelBtn"));
    EXPECT_EQ(host.TextOf("UIStart/LevelBtn/LevelText"), "Level 1  GO");
    ASSERT_TRUE(host.Tap("UIStart/LevelBtn"));
    PlayManager* play = PlayManager::Instance();
    EXPECT_EQ(play->PlayingLv, 1);
    EXPECT_EQ(play->GameState, GameState::WaitingToStart);
    EXPECT_GT(play->TargetDistance, 0);
    EXPECT_FALSE(UIManager::IsUIActiveByTag("UIStart"));
    // On level 1 only the first angle can be picked.
    EXPECT_TRUE(host.IsShown("UIPlayView/Root/Angle_2_Off"));
    EXPECT_FALSE(host.IsShown("UIPlayView/Root/Angle_2_Btn"));
    ASSERT_TRUE(host.Tap("UIPlayView/Root/Angle_1_Btn"));
    host.RunFrames(2);
    ASSERT_TRUE(host.Tap("QTEEvent"));
    ASSERT_EQ(play->GameState, GameState::Playing);

    // The bar follows the farthest car.
    host.RunFrames(70 * 3);
    UIBase* screen = UIManager::GetUI("UIGamePlay");
    auto* bar = screen->Child("GameProgressImg")->GetComponent<eng::Image>();
    EXPECT_GT(play->MovedRateToTarget(), 0);
    // The bar reads the rate once a frame, so it may be a physics step behind.
    EXPECT_NEAR(bar->fillAmount(), play->MovedRateToTarget(), 0.005f);

    const int coins = Coins();
    const int piggy = PiggyEnergy();
    ASSERT_EQ(WaitForResult(), "UIGameFinish");
    EXPECT_EQ(Coins(), coins + 1000);
    EXPECT_EQ(PiggyEnergy(), piggy + 70);
    // The journey picture's new part flies in first; the reward and the buttons follow.
    ASSERT_TRUE(host.RunUntil([this] { return host.IsShown("UIGameFinish/Root/CoinReward"); }, 70 * 3));
    EXPECT_EQ(host.TextOf("UIGameFinish/Root/CoinReward/CoinText"), "x1000");
    EXPECT_TRUE(host.IsShown("UIGameFinish/Root/HandTip")) << "level 1 shows the hand";
    EXPECT_EQ(Prefs().ChallengePlayCurrentLv(), 2);

    // Focus again while shown: nothing is paid twice.
    UIManager::ShowUI("UIGameFinish");
    EXPECT_EQ(Coins(), coins + 1000);
    EXPECT_EQ(PiggyEnergy(), piggy + 70);
    ASSERT_TRUE(host.RunUntil([this] { return host.IsShown("UIGameFinish/Root/CoinReward"); }, 70 * 3));

    WatchAd("UIGameFinish");
    host.RunFrames(1);
    EXPECT_EQ(Coins(), coins + 3000);
    EXPECT_TRUE(host.IsShown("UIGameFinish/UIMask"));
    host.RunFrames(72);  // the count-up takes 1 s
    EXPECT_EQ(host.TextOf("UIGameFinish/Root/CoinReward/CoinText"), "x3000");
    ASSERT_TRUE(host.RunUntil([] { return UIManager::IsUIActiveByTag("UIStart"); }, 70 * 3));
    EXPECT_FALSE(UIManager::IsUIActiveByTag("UIGameFinish"));
    EXPECT_EQ(play->GameState, GameState::WaitingToStart);
    EXPECT_EQ(Coins(), coins + 3000);
    host.RunFrames(2);
    EXPECT_EQ(host.TextOf("UIStart/LevelBtn/LevelText"), "Level 2  GO");
}

TEST_F(HomeLoop, TheLotGivesWayToTheRoadWhileALevelIsDrivenAndComesBackAfter) {
    PastTutorial();
    LaunchToHome();
    auto lotShown = [] {
        int shown = 0;
        for (int n = 1; n <= 33; ++n) {
            const std::string group = (n <= 24 ? "ParkLot/Slot_" : "ExtraParks/Slot_") + std::to_string(n);
            eng::GameObject* slot = eng::GameObject::Find(group);
            if (slot && slot->activeInHierarchy()) ++shown;
        }
        return shown;
    };
    EXPECT_EQ(lotShown(), 33);
    StartLevel();
    EXPECT_EQ(lotShown(), 0) << "the cars leave over the road, not over the lot";
    ASSERT_EQ(WaitForResult(), "UIGameFinish");
    ASSERT_TRUE(host.RunUntil([this] { return host.IsShown("UIGameFinish/Root/Close"); }, 70 * 5));
    ASSERT_TRUE(host.Tap("UIGameFinish/Root/Close"));
    ASSERT_TRUE(host.RunUntil([] { return UIManager::IsUIActiveByTag("UIStart"); }, 70 * 3));
    EXPECT_EQ(lotShown(), 33);
    eng::GameObject* slot = eng::GameObject::Find("ParkLot/Slot_1/Park_1");
    ASSERT_NE(slot, nullptr);
    EXPECT_TRUE(slot->activeInHierarchy());
    EXPECT_FALSE(slot->transform()->children().empty()) << "the parked car is back in its slot";
}

TEST_F(HomeLoop, ALostLevelPaysTheSameAndItsCloseButtonReturnsHome) {
    PastTutorial();
    eng::PlayerPrefs::SetInt("PlayerFinishedTimes", 1);  // the Home button shows from then on
    LaunchToHome();
    StartLevel();
    // Home while driving empties the fuel: the run ends as a stop short of the target.
    ASSERT_TRUE(host.Tap("UIGamePlay/Root/HomeBtn"));
    PlayManager* play = PlayManager::Instance();
    const int coins = Coins();
    const int piggy = PiggyEnergy();
    ASSERT_EQ(WaitForResult(), "UIGameFailed");
    EXPECT_EQ(Coins(), coins + 1000);
    EXPECT_EQ(PiggyEnergy(), piggy + 70);
    EXPECT_EQ(Prefs().ChallengePlayCurrentLv(), 1);
    // Focus again while shown: nothing is paid twice.
    UIManager::ShowUI("UIGameFailed");
    EXPECT_EQ(Coins(), coins + 1000);
    EXPECT_EQ(PiggyEnergy(), piggy + 70);
    ASSERT_TRUE(host.Tap("UIGameFailed/Root/Close"));
    EXPECT_TRUE(UIManager::IsUIActiveByTag("UIStart"));
    EXPECT_EQ(play->GameState, GameState::WaitingToStart);
    EXPECT_EQ(Coins(), coins + 1000);
}

TEST_F(HomeLoop, TheCollectionPopUpOpensOncePerHomeScreenLikeEveryAutomaticPopUp) {
    PastTutorial();
    eng::PlayerPrefs::SetInt("PlayerFinishedTimes", 1);
    eng::PlayerPrefs::SetInt("PlayerKey", 3);
    eng::PlayerPrefs::SetInt("AgreedPrivacy", 1);  // no privacy panel on top of the home screen
    // Both timed sales are over, so they do not pop up before the collection.
    eng::PlayerPrefs::SetFloat("GameLimitedOffer_OffersPassedTime", 1801.0f);
    eng::PlayerPrefs::SetFloat("NoAds_LimitedNoadsPassedTime", 1801.0f);
    LaunchToHome();
    ASSERT_TRUE(host.RunUntil([] { return UIManager::IsUIActiveByTag("UICarCollection"); }, 35));
    UIManager::HideUI("UICarCollection");
    for (int again = 0; again < 2; ++again) {
        UIManager::ShowUI("UIStart");  // focus comes again, the keys still waiting
        host.RunFrames(35);
        EXPECT_FALSE(UIManager::IsUIActiveByTag("UICarCollection")) << again;
    }
}

TEST_F(HomeLoop, TheTimedSaleDoesNotComeBackWhileTheOfferCannotBeBought) {
    remote->SetActiveValue("cfg_noAds349_nextTime_s", "1");
    PastTutorial();
    eng::PlayerPrefs::SetInt("PlayerFinishedTimes", 1);
    // Every bundle bought and the ads already off: neither sale can be bought any more.
    for (int bundle : {449, 549, 699, 999})
        GameLimitedTimeOfferMgr::Instance().SetPurchasedBundle(bundle, 1);
    Prefs().SetAdsFree(1);
    LaunchToHome();
    auto* home = UIManager::Get<UIStart>("UIStart");
    ASSERT_NE(home, nullptr);
    home->ShowedLimitedOffer = true;  // it popped up once already
    host.RunFrames(140);
    ASSERT_GE(home->LimitedOfferClickTime, 1.0f);
    UIManager::ShowUI("UIStart");
    EXPECT_GE(home->LimitedOfferClickTime, 1.0f) << "the wait restarts only when the sale pops up";
}
