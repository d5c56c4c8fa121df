// The Pass mode's own copy of the park economy ("PassMode_" keys), which the game keeps but never
// starts: its first park, its fixed add-car price, its free car level, its market list and lucky
// upgrade, each against the copy's own keys and never the normal park's; and the game itself,
// launched and on the Pass home screen, writes none of the copy's keys and places none of its parts.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Player.h"
#include "engine/core/SceneManager.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "park/FreeCarPurchaseMgr.h"
#include "passmode/PMBuyCarMgr.h"
#include "passmode/PMCarMarketContent.h"
#include "passmode/PMCarUnlockScrollContent.h"
#include "passmode/PMCarsDisplayMgr.h"
#include "passmode/PMCarsEquipMgr.h"
#include "passmode/PMFreeCarPurchaseMgr.h"
#include "passmode/PMLuckyUpgradeMgr.h"
#include "passmode/PMMergeCarUpgradeMgr.h"
#include "passmode/PMMergeMgr.h"
#include "tests/unit/park/EconomyTestFixture.h"

namespace {

// Every saved key the copy owns.
const std::vector<std::string> kCopyKeys{
    "PassMode_ParkInfomation",
    "PassMode_MergedOutCarIds",
    "PassMode_MergedOutCarLvs",
    "PassMode_InitedFirstCar",
    "PassMode_MergedOutCarMaxLv",
    "PassMode_EachLvEquippedCarId",
    "PassMode_DisplayedCarIds",
    "PassModeBuyCar_DevelopInfoStr",
    "PassMode_CarPurchaseByFreeLeftTimes",
    "PassMode_CarPurchaseByVideoLeftTimes",
    "PassMode_BuyCarTipClicked",
    "PassMode_PurchasedFreeCar",
    "PassMode_PlayerFuelLv",
};

class PassEconomyCopy : public EconomyTest {
protected:
    // What a start-up would do for the copy, were it ever started.
    static void LoadCopy() {
        PMMergeMgr::Instance().LoadConfig();
        PMCarsEquipMgr::Instance().LoadConfig();
        PMCarsDisplayMgr::Instance().LoadConfig();
        PMBuyCarMgr::Instance().Init();
    }
};

TEST_F(PassEconomyCopy, TheFirstParkIsBuiltOnceOnTheCopysKeysAndLeavesTheNormalParkAlone) {
    SetRemote("cfg_initParkingPlace", "4");
    LaunchGame();
    const std::string normalPark = Saved("ParkInfomation");
    LoadCopy();
    PMMergeMgr& store = PMMergeMgr::Instance();
    store.InitFirstPark();

    const ::ParkUnits& park = store.ParkUnits();
    ASSERT_EQ(park.parkUnits.size(), 18u);
    for (size_t i = 0; i < park.parkUnits.size(); ++i) {
        const ParkUnit& unit = park.parkUnits[i];
        SCOPED_TRACE(unit.ParkId);
        EXPECT_EQ(unit.ParkId, "Park_" + std::to_string(i + 1));
        EXPECT_EQ(unit.Unlocked, i < 4);
        EXPECT_EQ(unit.CarId, i < 6 ? "Morva" : "");
        EXPECT_EQ(unit.CarLv, i < 6 ? 1 : -1);
        EXPECT_EQ(unit.ParkedCar, i < 6);
    }
    EXPECT_EQ(Saved("PassMode_MergedOutCarIds"), "Morva");
    EXPECT_EQ(Saved("PassMode_MergedOutCarLvs"), "1");
    EXPECT_EQ(eng::PlayerPrefs::GetInt("PassMode_InitedFirstCar"), 1);
    EXPECT_EQ(PMCarsEquipMgr::Instance().GetEquippedIdByLv(1), "Morva");
    EXPECT_EQ(PMCarsDisplayMgr::Instance().DisplayedIds(),
              (std::vector<std::string>{"Morva", store.GetCarIdByLv(1, 2), store.GetCarIdByLv(1, 3)}));

    // A second call changes nothing, even after the park moved on.
    store.UpdateParkInfo({"Park_1", "", -1, false, true});
    const std::string saved = Saved("PassMode_ParkInfomation");
    store.InitFirstPark();
    EXPECT_EQ(Saved("PassMode_ParkInfomation"), saved);
    EXPECT_EQ(store.ParkUnits().parkUnits.size(), 18u);
    EXPECT_EQ(Saved("PassMode_MergedOutCarIds"), "Morva");
    // The normal park, owned list and best level are the normal mode's own.
    EXPECT_EQ(Saved("ParkInfomation"), normalPark);
    EXPECT_EQ(MergeInfoMgr::Instance().ParkUnits().parkUnits.size(), 33u);
}

TEST_F(PassEconomyCopy, AddingACarCostsAHundredAndGivesLevelOneWhateverTheProgression) {
    LaunchGame();
    PMMergeCarUpgradeMgr& upgrade = PMMergeCarUpgradeMgr::Instance();
    upgrade.LoadConfig();
    // Saved progress of a ladder, the copy's or the normal one's, changes nothing.
    eng::PlayerPrefs::SetInt("PassMode_MergeCarLv", 7);
    eng::PlayerPrefs::SetInt("PassMode_CurLvAddedCarTimes", 3);
    upgrade.SetMergedOutCarMaxLv(12);
    for (int i = 0; i < 30; ++i) {
        EXPECT_EQ(upgrade.AddCarCost(), 100);
        EXPECT_EQ(upgrade.AddCar(), 1);
    }
    EXPECT_EQ(eng::PlayerPrefs::GetInt("PassMode_CurLvAddedCarTimes"), 3) << "no counter";
    EXPECT_EQ(upgrade.MergedOutCarMaxLv(), 12);
    EXPECT_EQ(MergeCarUpgradeMgr::Instance().MergedOutCarMaxLv(), 1) << "the normal best level is its own";
}

TEST_F(PassEconomyCopy, TheFreeCarIsOneBelowTheCopysBestLevelUnderTheUpgradeCap) {
    struct Case {
        const char* upgradeMaxLv;
        int best;
        int freeLv;
        bool free;
    };
    const Case cases[] = {
        {"9", 5, 4, true},   // below the cap: one under the best level
        {"9", 1, 0, false},  // level 0 is no free car
        {"9", 2, 1, false},  // nor is level 1
        {"3", 9, 3, true},   // capped at "cfg_upgrade_maxLv"
    };
    LaunchGame();
    PMFreeCarPurchaseMgr& chances = PMFreeCarPurchaseMgr::Instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("cap ") + c.upgradeMaxLv + ", best " + std::to_string(c.best));
        SetRemote("cfg_upgrade_maxLv", c.upgradeMaxLv);
        PMMergeCarUpgradeMgr::Instance().SetMergedOutCarMaxLv(c.best);
        EXPECT_EQ(chances.FreePurchaseCarLv(), c.freeLv);
        EXPECT_EQ(chances.EnablePurchaseByFree(), c.free);
    }
    // The chances are the copy's: using the free one leaves the normal market's.
    chances.OnPurchasedByFree();
    EXPECT_FALSE(chances.EnablePurchaseByFree());
    EXPECT_EQ(eng::PlayerPrefs::GetInt("PassMode_CarPurchaseByFreeLeftTimes"), 0);
    EXPECT_EQ(FreeCarPurchaseMgr::Instance().CarPurchaseByFreeLeftTimes(), 1);
}

// A market list over the copy's table with one row template holding the parts a row shows.
class PassMarketList : public PassEconomyCopy {
protected:
    void BuildList() {
        eng::Player::AwakeScope scope;
        eng::GameObject* listObject = eng::GameObject::Create("Content");
        listObject->SetActive(false);
        list = listObject->AddComponent<PMCarMarketContent>();
        eng::GameObject* rowObject = eng::GameObject::Create("BuyCarItem", listObject->transform());
        rowObject->AddComponent<PMBuyCarItem>();
        auto* row = rowObject->GetComponent<PMBuyCarItem>();
        auto part = [rowObject](const char* name) {
            return eng::GameObject::Create(name, rowObject->transform());
        };
        row->BuyContent = part("BuyContent");
        row->CommingSoonTip = part("CommingSoonTip");
        row->UnlockTip = part("UnlockTip")->AddComponent<eng::Text>();
        row->FreeBtn = part("FreeBtn");
        row->BuyCarBtn = part("BuyCarBtn");
        list->BuyCarItem = rowObject;
        listObject->SetActive(true);
    }
    MarketRow* Row(int lv) const {
        for (const eng::Ref<MarketRow>& row : list->Items)
            if (row && row->CarLv == lv) return row.get();
        return nullptr;
    }
    PMCarMarketContent* list = nullptr;
};

TEST_F(PassMarketList, TheListHasOneRowMoreThanTheTableAndTheLastOnlySaysComingSoon) {
    SetRemote("cfg_upgrade_maxLv", "30");
    LaunchGame();
    LoadCopy();
    const int maxLv = PMMergeMgr::Instance().MaxLv();
    ASSERT_GT(maxLv, 2);
    PMMergeCarUpgradeMgr::Instance().SetMergedOutCarMaxLv(maxLv);
    BuildList();
    host.RunFrames(1);

    ASSERT_EQ(list->Items.size(), static_cast<size_t>(maxLv + 1));
    MarketRow* last = Row(maxLv + 1);
    ASSERT_NE(last, nullptr);
    EXPECT_TRUE(last->gameObject()->activeSelf());
    EXPECT_TRUE(last->CommingSoonTip->activeSelf());
    EXPECT_FALSE(last->UnlockTip->gameObject()->activeSelf());
    EXPECT_FALSE(last->BuyContent->activeSelf());
    // A level on sale shows its purchase; the free car is the copy's, one under its best level.
    MarketRow* top = Row(maxLv);
    EXPECT_TRUE(top->BuyContent->activeSelf());
    EXPECT_FALSE(top->CommingSoonTip->activeSelf());
    EXPECT_TRUE(Row(maxLv - 1)->FreeBtn->activeSelf());
    EXPECT_FALSE(Row(maxLv - 1)->BuyCarBtn->activeSelf());

    // With a lower best level the rows above the next one hide, and the next one names its need.
    PMMergeCarUpgradeMgr::Instance().SetMergedOutCarMaxLv(2);
    list->gameObject()->SetActive(false);
    list->gameObject()->SetActive(true);
    EXPECT_TRUE(Row(3)->gameObject()->activeSelf());
    EXPECT_FALSE(Row(4)->gameObject()->activeSelf());
    EXPECT_FALSE(last->gameObject()->activeSelf());
    EXPECT_EQ(Row(3)->UnlockTip->text(), "Need\nLv3 Car");
}

TEST_F(PassMarketList, APurchaseWithNoPlaceFailsByTheCopysOwnPark) {
    LaunchGame();
    LoadCopy();
    PMMergeMgr::Instance().InitFirstPark();
    PMBuyCarMgr& market = PMBuyCarMgr::Instance();
    using Fail = CarMarketStore::FailPurchaseType;
    Fail fail = Fail::None;
    std::optional<std::string> parkId;
    // No Pass board is in the scene, so no slot is free; a locked slot of the copy remains.
    EXPECT_FALSE(market.EnableFreePurchase(fail, parkId));
    EXPECT_EQ(fail, Fail::NoPlace);
    PMMergeMgr::Instance().UnlockAllParks();
    EXPECT_FALSE(market.EnableFreePurchase(fail, parkId));
    EXPECT_EQ(fail, Fail::MaxedPlace);
    // A free slot parks the level's car of the copy at once.
    market.Hooks().releaseParkId = [] { return std::optional<std::string>("Park_7"); };
    ASSERT_TRUE(market.EnableFreePurchase(fail, parkId));
    market.PurchaseCarDirectly(1, *parkId);
    EXPECT_EQ(PMMergeMgr::Instance().GetParkUnitInfo("Park_7")->CarId, "Morva");
    EXPECT_TRUE(Played("AddCar"));
    EXPECT_FALSE(MergeInfoMgr::Instance().GetParkUnitInfo("Park_7")->ParkedCar);

    // Finishing a build at once marks the first car for the ready guide, once.
    Prefs().SetPlayerCoin(1'000'000);
    ASSERT_NE(market.PurchaseCar(3), nullptr);
    market.SkipNow(3);
    EXPECT_EQ(market.FReadyCarLv(), 3);
    ASSERT_NE(market.PurchaseCar(4), nullptr);
    market.SkipNow(4);
    EXPECT_EQ(eng::PlayerPrefs::GetInt("BuyCar_FReadyCarLv"), 3);
}

TEST_F(PassEconomyCopy, TheLuckyUpgradeOffersUpToTheCopysBestLevelInTheNormalPanel) {
    SetRemote("cfg_luckyChance_enable", "1");
    SetRemote("cfg_luckyChance_triggerTime", "0");
    SetRemote("cfg_upgrade_maxLv", "9");
    LaunchGame();
    PMLuckyUpgradeMgr* offer = eng::GameObject::Create("Lucky")->AddComponent<PMLuckyUpgradeMgr>();
    ASSERT_EQ(PMLuckyUpgradeMgr::Instance(), offer);
    EXPECT_EQ(offer->CurrentCarLv, -1);
    PMMergeCarUpgradeMgr::Instance().SetMergedOutCarMaxLv(6);
    MergeCarUpgradeMgr::Instance().SetMergedOutCarMaxLv(2);
    int upgradedTo = 0;
    offer->ShowLuckyUpgrade(6, [&](int lv) { upgradedTo = lv; });
    EXPECT_EQ(offer->CurrentCarLv, -1) << "a car at the copy's best level is not offered";
    offer->ShowLuckyUpgrade(3, [&](int lv) { upgradedTo = lv; });
    EXPECT_EQ(offer->NextCarLv, 6);
    EXPECT_TRUE(UIManager::IsUIActiveByTag("UILuckyUpgrade"));
    EXPECT_FALSE(UIManager::IsUIActiveByTag("UIPassModeStart"));
    ASSERT_TRUE(offer->UpgradeAct);
    offer->UpgradeAct();
    EXPECT_EQ(upgradedTo, 6);
}

TEST_F(PassEconomyCopy, TheGameNeverWritesTheCopysKeysNorLetsALayoutPlaceItsParts) {
    std::set<std::string> written;
    eng::PlayerPrefs::SetWriteObserver([&](const std::string& key) { written.insert(key); });
    LaunchGame();
    eng::EventSystem::Ensure();
    eng::SceneManager::LoadScene("PassCarPlay");
    host.RunFrames(2);
    UIManager::ShowUI("UIPassModeStart");
    host.RunFrames(30);
    eng::PlayerPrefs::SetWriteObserver(nullptr);

    EXPECT_TRUE(UIManager::IsUIActiveByTag("UIPassModeStart"));
    EXPECT_EQ(written.count("ParkInfomation"), 1u) << "the normal park is saved meanwhile";
    for (const std::string& key : kCopyKeys) {
        EXPECT_EQ(written.count(key), 0u) << key;
        EXPECT_FALSE(eng::PlayerPrefs::HasKey(key)) << key;
    }
    // The parts are known by name, and no template or scene places one.
    const char* const parts[] = {"PMBuyCarItem", "PMCarMarketContent", "PMCarUnlockUnit",
                                 "PMCarUnlockScrollContent", "PMLuckyUpgradeMgr"};
    const char* assets = std::getenv("CARLOT_ASSETS");
    ASSERT_NE(assets, nullptr);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(assets)) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream file(entry.path());
        const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        for (const char* part : parts)
            EXPECT_EQ(text.find("\"" + std::string(part) + "\""), std::string::npos)
                << part << " in " << entry.path();
    }
    for (const char* part : parts)
        EXPECT_NE(eng::ComponentRegistry::Find(part), nullptr) << part;
}

}  // namespace
