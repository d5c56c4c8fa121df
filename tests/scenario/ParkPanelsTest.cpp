// The park's panels as a player uses them from the home and main screens: a star bought with keys,
// a car bought with gems, free auto-merge time claimed and a colour equipped, each saved and seen on
// the board.
#include <gtest/gtest.h>

#include <memory>

#include "core/UIManager.h"
#include "engine/core/Transform.h"
#include "engine/data/Json.h"
#include "engine/data/PlayerPrefs.h"
#include "park/BuyCarMgr.h"
#include "park/CarCollectionMgr.h"
#include "park/CarsEquipMgr.h"
#include "park/MergeCarUpgradeMgr.h"
#include "platform/RemoteConfigService.h"
#include "tests/scenario/ParkScene.h"
#include "tests/support/FakeRemoteConfigService.h"

namespace {

class ParkPanels : public ParkScene {
protected:
    void SetUp() override {
        remote = std::make_shared<FakeRemoteConfigService>();
        RemoteConfigService::Install(remote);
        remote->SetActiveValue("cfg_autoMerge_enable", "1");
        remote->SetActiveValue("cfg_coins_perCar_init", "0");
    }
    bool Shown(const std::string& tag) { return UIManager::IsUIActiveByTag(tag); }
    void Open(const std::string& path, const std::string& tag) {
        ASSERT_TRUE(host.Tap(path));
        ASSERT_TRUE(host.RunUntil([&] { return Shown(tag); }, 35)) << tag;
        host.RunFrames(40);  // its entrance
    }
    static int SavedStars(int lv) {
        CarsCollection saved;
        eng::FromJsonText(eng::PlayerPrefs::GetString("CarsCollectionStr", ""), saved, "test");
        for (const CarCollectionUnit& unit : saved.Infos)
            if (unit.CarLv == lv) return unit.UpgradeStars;
        return -1;
    }

    std::shared_ptr<FakeRemoteConfigService> remote;
};

}  // namespace

TEST_F(ParkPanels, StarMarketAutoMergeAndColourAreBoughtOnTheirPanelsSavedAndSeenInTheLot) {
    MergeInfoMgr& store = MergeInfoMgr::Instance();
    store.LoadConfig();
    const std::string top = store.GetCarIdByLv(9, 1), car3 = store.GetCarIdByLv(3, 1),
                      colour3 = store.GetCarIdByLv(3, 2);
    eng::PlayerPrefs::SetInt("AgreedPrivacy", 1);
    eng::PlayerPrefs::SetInt("PlayerKey", 3);
    eng::PlayerPrefs::SetInt("PlayerDiamond", 500);
    eng::PlayerPrefs::SetInt("ChallengePlayCurrentLv", 3);
    eng::PlayerPrefs::SetInt("CurrentLevel", 3);
    eng::PlayerPrefs::SetInt("ShowedPlayGuideTip", 1);
    eng::PlayerPrefs::SetInt("MergedOutCarMaxLv", 9);
    // The timed sales are over, so nothing pops up over the screens.
    eng::PlayerPrefs::SetFloat("GameLimitedOffer_OffersPassedTime", 1801.0f);
    eng::PlayerPrefs::SetFloat("NoAds_LimitedNoadsPassedTime", 1801.0f);
    OwnedAlready(colour3);
    LaunchWithPark({{1, top}, {2, car3}, {3, car3}});

    // The home screen's collection: three keys buy the first page's star.
    Open("UIStart/CarsBtn", "UICarCollection");
    ASSERT_TRUE(host.Tap("UICarCollection/Root/UpgradeInfo/UpgradeBtn"));
    host.RunFrames(2);
    EXPECT_EQ(SavedStars(3), 1);
    EXPECT_EQ(eng::PlayerPrefs::GetInt("PlayerKey", -1), 0);
    ASSERT_TRUE(host.Tap("UICarCollection/Root/Close"));
    host.RunFrames(2);
    EXPECT_TRUE(Shown("UIStart"));

    // The main screen, where the gem shop, the missions and the market lead back to.
    ASSERT_EQ(UIManager::MainUI(), "UIPlay");
    UIManager::HideAll();
    UIManager::ShowUI(UIManager::MainUI());
    host.RunFrames(30);
    UIManager::HideUI("UILimitedNoads");  // the first focus past level 1 may offer it
    ASSERT_TRUE(Shown("UIPlay"));

    // The market sells level 3 for gems onto the first free slot.
    Open("UIPlay/Root/BuyCarBtn", "UICarMarket");
    const int price = BuyCarMgr::Instance().GetPriceByCarLv(3);
    ASSERT_TRUE(host.Tap("UICarMarket/Root/CarMarketScroll/Content/Row_3/BuyContent/BuyCarBtn"));
    host.RunFrames(2);
    EXPECT_EQ(eng::PlayerPrefs::GetInt("PlayerDiamond", -1), 500 - price);
    EXPECT_EQ(Saved(4).CarId, car3);
    EXPECT_EQ(CarOn(4), car3);
    Open("UICarMarket/Root/Close", "UIPlay");

    // Free auto-merge time from the main screen's button; its bar shows the budget.
    Open("UIPlay/Root/AutoMergeBtn", "UIBuyAutoMerge");
    ASSERT_TRUE(host.Tap("UIBuyAutoMerge/Root/BtnContent/FreeBtn"));
    host.RunFrames(2);
    EXPECT_FALSE(Shown("UIBuyAutoMerge"));
    EXPECT_EQ(eng::PlayerPrefs::GetInt("FreeAutoMergeClicked", 0), 1);
    EXPECT_NE(eng::PlayerPrefs::GetString("AutoMergeStartTimeStr", ""), "");
    eng::Transform* bar = UIManager::GetUI("UIPlay")->ThisPanel->transform()->Find("Root/AutoMergeBtn/Bar");
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->gameObject()->activeSelf());

    // The grid tab: the owned second colour of level 3 is equipped and the parked cars take it.
    Open("UIPlay/Root/UIGameTap/Root/Tap_Collection", "UICollection");
    ASSERT_TRUE(host.Tap("UICollection/Root/UnitsScroll/UnitsContent/Unit_9"));
    host.RunFrames(1);
    ASSERT_TRUE(host.Tap("UICollection/Root/EquipBtn"));
    host.RunFrames(2);
    EXPECT_EQ(CarsEquipMgr::Instance().GetEquippedIdByLv(3), colour3);
    for (int slot : {2, 3, 4}) {
        EXPECT_EQ(Saved(slot).CarId, colour3) << slot;
        EXPECT_EQ(CarOn(slot), colour3) << slot;
    }
    EXPECT_EQ(CarOn(1), top);
    // Back on the main screen, the merge tab is chosen again, which leads on to the missions.
    ASSERT_TRUE(host.Tap("UICollection/Root/Close"));
    host.RunFrames(2);
    EXPECT_TRUE(Shown("UIGameMission"));
}
