// What the Monster pop-ups do differently from their normal twins: where "play" and every way out
// lead, what the new-truck pop-up shows and when it asks for an interstitial, the lucky upgrade's
// price.
#include <gtest/gtest.h>

#include <any>

#include "core/MessageMgr.h"
#include "core/PlayerPrefsManager.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "monster/MonsterLuckyUpgradeMgr.h"
#include "monster/MonsterMergeCarUpgradeMgr.h"
#include "monster/MonsterMergeInfoMgr.h"
#include "monster/UIMonsterLackCoins.h"
#include "monster/UIMonsterLuckyUpgrade.h"
#include "monster/UIMonsterNewCarUnlock.h"
#include "tests/unit/park/PopupTestKit.h"

namespace {

// Gives each test a fresh pop-up environment with the Monster home as the main screen, plus a
// listener that counts the requests to play.
class MonsterPanels : public PopupTest {
protected:
    // The base set-up runs first because the lines after it use the UI it prepares. Both configs
    // are loaded before InitFirstPark, and the listener is added last, so nothing sent while the
    // first park is built can reach the counter.
    void SetUp() override {
        PopupTest::SetUp();
        UIManager::SetMainUI("UIMonsterPlay");
        MonsterMergeInfoMgr::Instance().LoadConfig();
        MonsterMergeCarUpgradeMgr::Instance().LoadConfig();
        MonsterMergeInfoMgr::Instance().InitFirstPark();
        MessageMgr::AddMsgListener("GoToMonsterPlay", playHeard);
    }
    // The handler captures this fixture, so it has to be removed before the fixture is destroyed;
    // a handler left behind would count into a dead object.
    void TearDown() override { MessageMgr::RemoveMsgListener("GoToMonsterPlay", playHeard); }

    static std::string Label(UIBase* panel, const std::string& name) {
        eng::GameObject* go = panel->Child(name);
        auto* text = go ? go->GetComponentInChildren<eng::Text>(true) : nullptr;
        return text ? text->text() : "<none>";
    }
    static std::string Truck(int lv, int colour = 1) {
        return MonsterMergeInfoMgr::Instance().GetCarIdByLv(lv, colour);
    }

    int plays = 0;
    // The message carries a key, and only "Play" is counted; other uses of the same message leave
    // the counter alone.
    MsgHandler playHeard = MsgHandler([this](const MessageKeyValue& kv) {
        if (kv.key == "Play") ++plays;
    });
};

}  // namespace

TEST_F(MonsterPanels, LackOfCoinsPlayAsksTheMonsterHomeToPlayAndTheStagedOneWaitsForItsButtons) {
    UIManager::ShowUI(UITagType::UIMonsterLackCoins);
    Settle();
    TapObject(UIManager::GetUI(UITagType::UIMonsterLackCoins)->Child("PlayBtn"));
    EXPECT_EQ(plays, 1);
    EXPECT_FALSE(Shown(UITagType::UIMonsterLackCoins));

    UIManager::ShowUI(UITagType::UIMonsterLackOfMoney);
    auto* staged = UIManager::Get<UIMonsterLackOfMoney>(UITagType::UIMonsterLackOfMoney);
    // Called straight after ShowUI with no Settle between, so the opening is still under way and
    // the count must stay at 1. The same call after Settle raises it to 2.
    staged->OnPlay();
    EXPECT_EQ(plays, 1) << "ignored during the opening";
    Settle();
    staged->OnPlay();
    EXPECT_EQ(plays, 2);
    EXPECT_FALSE(Shown(UITagType::UIMonsterLackOfMoney));
}

TEST_F(MonsterPanels, TheNewTruckPopUpNamesTheTruckAndAsksForAnAdOnlyForANewHighestLevel) {
    // Putting a truck on a park slot is the only trigger here: the test never shows the pop-up
    // itself, so the assertion after the first call also proves that UpdateParkInfo leads to it.
    auto place = [](const std::string& id, int lv) {
        MonsterMergeInfoMgr::Instance().UpdateParkInfo({"Park_7", id, lv, true, true});
    };
    place(Truck(2), 2);
    ASSERT_TRUE(Shown(UITagType::UIMonsterNewCarUnlock));
    auto* popup = UIManager::Get<UIMonsterNewCarUnlock>(UITagType::UIMonsterNewCarUnlock);
    EXPECT_EQ(Label(popup, "CarIdText"), Truck(2));
    EXPECT_EQ(Label(popup, "FuelInfoText"), "+13%") << "the level's own fuel share";
    EXPECT_EQ(Label(popup, "BloodInfoText"), "120");
    popup->OnClose();
    EXPECT_TRUE(Shown(UITagType::UIMonsterNewCarUnlock)) << "closes only once the hint has risen";
    Settle();
    popup->OnClose();
    EXPECT_FALSE(Shown(UITagType::UIMonsterNewCarUnlock));
    EXPECT_EQ(eng::PlayerPrefs::GetInt("Monster_LastUnlockCarLvForAds"), 2);
    // The fallback of 1 is returned when the key was never written, so the check holds as long as
    // the Monster pop-up leaves the normal key alone.
    EXPECT_EQ(eng::PlayerPrefs::GetInt("LastUnlockCarLvForAds", 1), 1)
        << "the normal pop-up's level is its own";

    // Each row is colour, level and the ad level expected afterwards. Level 2 in a second colour
    // is a new truck but no new highest level, so the value stays 2; level 3 in the first colour
    // raises it to 3.
    for (auto [colour, lv, asked] : {std::tuple{2, 2, 2}, std::tuple{1, 3, 3}}) {
        place(Truck(lv, colour), lv);
        Settle();
        popup->OnClose();
        EXPECT_EQ(eng::PlayerPrefs::GetInt("Monster_LastUnlockCarLvForAds"), asked);
    }
}

TEST_F(MonsterPanels, TheLuckyUpgradeCostsFifteenGemsAndEveryWayOutLeadsHome) {
    eng::GameObject* scene = eng::GameObject::Create("MonsterPlayScene");
    auto* offer = scene->AddComponent<MonsterLuckyUpgradeMgr>();
    // The best truck so far decides the offer: a level 3 truck is offered level 7 here, not level
    // 4.
    MonsterMergeCarUpgradeMgr::Instance().SetMergedOutCarMaxLv(7);
    offer->PassedTime = 1000;
    int upgradedTo = 0;
    offer->ShowLuckyUpgrade(3, [&](int lv) { upgradedTo = lv; });
    ASSERT_TRUE(Shown(UITagType::UIMonsterLuckyUpgrade));
    EXPECT_EQ(offer->NextCarLv, 7);
    auto* panel = UIManager::Get<UIMonsterLuckyUpgrade>(UITagType::UIMonsterLuckyUpgrade);
    EXPECT_EQ(Label(panel, "NextCarLv"), "Lv 7");

    PlayerPrefsManager& prefs = PlayerPrefsManager::Instance();
    // One gem short of the price: nothing is spent, the callback does not run, and the gem shop
    // takes the place of the offer.
    prefs.SetPlayerDiamond(14);
    panel->OnGemBtn();
    EXPECT_EQ(upgradedTo, 0);
    EXPECT_EQ(prefs.PlayerDiamond(), 14);
    EXPECT_TRUE(Shown(UITagType::UIGemShop));
    EXPECT_FALSE(Shown(UITagType::UIMonsterLuckyUpgrade));

    UIManager::HideUI(UITagType::UIGemShop);
    // The panel is shown again without another ShowLuckyUpgrade, yet the purchase still reports
    // level 7, so the offer and its callback outlive the failed attempt.
    UIManager::ShowUI(UITagType::UIMonsterLuckyUpgrade);
    prefs.SetPlayerDiamond(15);
    panel->OnGemBtn();
    EXPECT_EQ(upgradedTo, 7);
    EXPECT_EQ(prefs.PlayerDiamond(), 0);
    EXPECT_FALSE(Shown(UITagType::UIMonsterLuckyUpgrade));
    EXPECT_TRUE(Shown(UITagType::UIMonsterPlay));

    UIManager::ShowUI(UITagType::UIMonsterLuckyUpgrade);
    // The home screen is hidden by hand first; otherwise the last check would pass even if OnClose
    // did not bring it back.
    UIManager::HideUI(UITagType::UIMonsterPlay);
    panel->OnClose();
    EXPECT_TRUE(Shown(UITagType::UIMonsterPlay));
}
