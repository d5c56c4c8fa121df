// The star collection: keys buy stars up to ten, stars bring colours, colours are equipped, and the
// pages run over the owned levels.
#include <gtest/gtest.h>

#include "core/MessageMgr.h"
#include "engine/ui/Text.h"
#include "park/CarCollectionMgr.h"
#include "park/CarsEquipMgr.h"
#include "park/MergeInfoMgr.h"
#include "park/UICarCollection.h"
#include "tests/support/LogCapture.h"
#include "tests/unit/park/EconomyTestFixture.h"

namespace {

class CarCollectionPanelTest : public EconomyTest {
protected:
    void SetUp() override { LaunchGame(); }
    static CarCollectionMgr& Collection() { return CarCollectionMgr::Instance(); }
    // Shows the panel and runs one frame before handing it out, so the tests read it after its
    // first update.
    UICarCollection& Open() {
        UIManager::ShowUI("UICarCollection");
        host.RunFrames(1);
        return *dynamic_cast<UICarCollection*>(UIManager::GetUI("UICarCollection"));
    }
    // A child that cannot be found counts as hidden.
    static bool Shown(UICarCollection& panel, const std::string& name) {
        eng::GameObject* child = panel.Child(name);
        return child && child->activeSelf();
    }
    static std::string Text(UICarCollection& panel, const std::string& name) {
        eng::GameObject* child = panel.Child(name);
        eng::Text* text = child ? child->GetComponentInChildren<eng::Text>(true) : nullptr;
        return text ? text->text() : "<none>";
    }
    static int LitStars(UICarCollection& panel) {
        int lit = 0;
        eng::Transform* stars = panel.Child("LightStars")->transform();
        for (int i = 0; i < stars->childCount(); ++i)
            lit += stars->GetChild(i)->gameObject()->activeSelf() ? 1 : 0;
        return lit;
    }
    // Colours count from 1 and the Skins list from 0.
    static CollectionCarSkin& Skin(UICarCollection& panel, int colour) {
        return *panel.Child("SkinsInfo")->GetComponent<CollectionCarSkinInfo>()->Skins[colour - 1];
    }
    // One tap on the upgrade button and the frame that runs it.
    void Upgrade(UICarCollection& panel) {
        panel.OnClickUpgrade();
        host.RunFrames(1);
    }
    static std::string Car(int lv, int colour) { return MergeInfoMgr::Instance().GetCarIdByLv(lv, colour); }
};

}  // namespace

TEST_F(CarCollectionPanelTest, StarsThreeSixAndTenOwnColoursTwoThreeAndFourAndTheTenthEndsTheUpgrades) {
    // Ten upgrades at three keys each take 30 of the 40, which leaves the 10 checked below and
    // enough to pay for an eleventh.
    Prefs().SetPlayerKey(40);
    UICarCollection& panel = Open();
    ASSERT_EQ(panel.CurCarLv, 1);
    EXPECT_TRUE(Shown(panel, "UpgradeHandTip"));
    for (int star = 1; star <= 10; ++star) {
        SCOPED_TRACE(star);
        Upgrade(panel);
        EXPECT_EQ(Collection().GerUpgradedStars(1), star);
        EXPECT_EQ(LitStars(panel), star);
        for (int colour = 2; colour <= 4; ++colour) {
            // The thresholds work out as 3 x 1 = 3 stars for colour 2, 3 x 2 = 6 for colour 3 and
            // 3 x 3 + 1 = 10 for colour 4.
            const bool owned = star >= 3 * (colour - 1) + (colour == 4 ? 1 : 0);
            EXPECT_EQ(MergeInfoMgr::Instance().IsCarMergedOut(Car(1, colour)), owned) << "colour " << colour;
            // The lock and the tip are opposites here: a colour shows the lock until it is owned
            // and the tip from then on. Colour 1 is left out because it is the one equipped.
            EXPECT_EQ(Skin(panel, colour).LockObj->activeSelf(), !owned);
            EXPECT_EQ(Skin(panel, colour).SkinTipObj->activeSelf(), owned);
        }
    }
    EXPECT_EQ(Prefs().PlayerKey(), 10);
    EXPECT_TRUE(Shown(panel, "UpgradeMax"));
    EXPECT_FALSE(Shown(panel, "UpgradeInfo"));
    EXPECT_FALSE(Shown(panel, "UpgradeHandTip"));
    EXPECT_TRUE(Shown(panel, "StarEffect"));
    // An eleventh star is never sold, whatever reaches the upgrade.
    Upgrade(panel);
    // Setting the flag directly leaves an upgrade pending for the next frame without going through
    // the button, so the limit has to hold where the upgrade is carried out as well.
    panel.WatchedAd = true;
    host.RunFrames(1);
    EXPECT_EQ(Collection().GerUpgradedStars(1), 10);
    EXPECT_EQ(Prefs().PlayerKey(), 10);
}

TEST_F(CarCollectionPanelTest, AnUpgradeTakesThreeKeysAndTooFewKeysOfferOnlyTheDisabledButton) {
    // Five keys pay for one upgrade and leave two, one short of the next.
    Prefs().SetPlayerKey(5);
    UICarCollection& panel = Open();
    EXPECT_TRUE(Shown(panel, "UpgradeBtn"));
    EXPECT_EQ(Text(panel, "KeyText"), "5/3");
    Upgrade(panel);
    EXPECT_EQ(Prefs().PlayerKey(), 2);
    EXPECT_EQ(Text(panel, "KeyText"), "2/3");
    EXPECT_FALSE(Shown(panel, "UpgradeBtn"));
    EXPECT_TRUE(Shown(panel, "DisableUpgradeBtn"));
    // Pending upgrade with the keys gone: nothing is spent, no star is given.
    panel.WatchedAd = true;
    host.RunFrames(1);
    EXPECT_EQ(Prefs().PlayerKey(), 2);
    EXPECT_EQ(Collection().GerUpgradedStars(1), 1);
}

TEST_F(CarCollectionPanelTest, ChoosingAnOwnedColourEquipsItForTheParkAndTheShownCar) {
    // The entry is read, changed and written back whole, so the level's other values stay as they
    // were.
    CarCollectionUnit unit = Collection().GetInfoByLv(1);
    unit.UpgradeStars = 3;
    Collection().UpdateCollectionInfo(unit);
    // Ownership is recorded apart from the stars. These were written straight to the collection
    // and not bought through the panel, so colour 2 is added here by hand.
    MergeInfoMgr::Instance().AddMergedOutCar(Car(1, 2), 1);
    std::vector<int> announced;
    // The message carries the level as an int. Get gives a null pointer when the value is of
    // another type, and such a message is not counted.
    MsgHandler listener([&](const MessageKeyValue& kv) {
        if (const int* lv = kv.Get<int>()) announced.push_back(*lv);
    });
    MessageMgr::AddMsgListener("EquipReflesh", listener);
    UICarCollection& panel = Open();
    Skin(panel, 3).OnClick();  // not owned: nothing happens
    // Colour 1 is still the level's car after the refused tap.
    EXPECT_EQ(CarsEquipMgr::Instance().GetEquippedIdByLv(1), Car(1, 1));
    Skin(panel, 2).OnClick();
    EXPECT_EQ(CarsEquipMgr::Instance().GetEquippedIdByLv(1), Car(1, 2));
    // The choice has to reach two stores: the equipped id that was just checked and the colour
    // number in the collection entry.
    EXPECT_EQ(Collection().GetInfoByLv(1).EquipedSkin, 2);
    EXPECT_EQ(Text(panel, "CarNameText"), Car(1, 2));
    EXPECT_TRUE(Skin(panel, 2).EquippedObj->activeSelf());
    EXPECT_FALSE(Skin(panel, 1).EquippedObj->activeSelf());
    // Colour 1 is still owned but no longer equipped, so it changes from the equipped mark to the
    // tip.
    EXPECT_TRUE(Skin(panel, 1).SkinTipObj->activeSelf());
    // Exactly one message, for level 1: neither opening the panel nor the refused tap on colour 3
    // announced anything.
    EXPECT_EQ(announced, std::vector<int>{1});
    // The listener writes to a local vector by reference, so it has to be gone before the test
    // returns.
    MessageMgr::RemoveMsgListener("EquipReflesh", listener);
}

TEST_F(CarCollectionPanelTest, PagesRunOverTheOwnedLevelsWithNoEmptyPage) {
    // Level 1 twice and level 4: two pages, never a page for levels 2 or 3.
    eng::PlayerPrefs::SetString("CarsCollectionStr",
                                "{\"Infos\": [{\"CarLv\": 1, \"UpgradeStars\": 2, \"EquipedSkin\": 1},"
                                "{\"CarLv\": 1, \"UpgradeStars\": 0, \"EquipedSkin\": 1},"
                                "{\"CarLv\": 4, \"UpgradeStars\": 4, \"EquipedSkin\": 1}]}");
    // The collection was loaded at launch, so the saved string written above takes effect only
    // after a restart.
    Relaunch();
    SetRemote("cfg_upgrade_buff", "0.05");
    SetRemote("cfg_coins_perCar_up", "0.1");
    UICarCollection& panel = Open();
    // Three entries make two pages, because the second entry of level 1 adds no page of its own.
    EXPECT_EQ(panel.CarsCount, 2);
    EXPECT_EQ(panel.CurCarLv, 1);
    // The page shows the first entry's 2 stars, not the 0 of the duplicate.
    EXPECT_EQ(LitStars(panel), 2);
    EXPECT_FALSE(Shown(panel, "PreBtn"));
    EXPECT_TRUE(Shown(panel, "NextBtn"));
    panel.OnClickNext();
    EXPECT_EQ(panel.CurCarLv, 4);
    EXPECT_EQ(LitStars(panel), 4);
    EXPECT_TRUE(Shown(panel, "PreBtn"));
    EXPECT_FALSE(Shown(panel, "NextBtn"));
    // Next on the last page stays there and does not wrap round to level 1.
    panel.OnClickNext();
    EXPECT_EQ(panel.CurCarLv, 4);
    // Four stars at 0.05 and 0.1 per car: (0.1 + 0.05 x 4) x 100, cut to a whole number.
    auto& att = *panel.Child("CarAttInfo")->GetComponent<CarAttInfo>();
    // Worked through: 0.05 x 4 = 0.2, plus 0.1 is 0.3, shown as 30%.
    EXPECT_EQ(att.OnlineRewardText->text(), "+30%");
    EXPECT_EQ(att.OfflineRewardText->text(), "+30%");
    // Every showing starts again on the first page.
    UIManager::HideUI("UICarCollection");
    EXPECT_EQ(Open().CurCarLv, 1);
}

TEST_F(CarCollectionPanelTest, ALevelTheCarTableDoesNotKnowShowsItsNumberAndIsLoggedOnce) {
    eng::PlayerPrefs::SetString("CarsCollectionStr",
                                "{\"Infos\": [{\"CarLv\": 1, \"UpgradeStars\": 0, \"EquipedSkin\": 9},"
                                "{\"CarLv\": 99, \"UpgradeStars\": 12, \"EquipedSkin\": 1}]}");
    Relaunch();
    Prefs().SetPlayerKey(9);
    // Capturing starts before the panel opens, so warnings from every page shown in this test are
    // counted.
    LogCapture log;
    UICarCollection& panel = Open();
    EXPECT_EQ(Text(panel, "CarNameText"), Car(1, 1)) << "an unknown colour reads as colour 1";
    panel.OnClickNext();
    EXPECT_EQ(Text(panel, "CarNameText"), "Lv 99");
    EXPECT_FALSE(Shown(panel, "CarIcon"));
    // Twelve saved stars count as the full ten, so the page offers no upgrade.
    EXPECT_TRUE(Shown(panel, "UpgradeMax"));
    // Nine keys would pay for three upgrades, so an unchanged balance shows that the star limit
    // stopped this one.
    Upgrade(panel);
    EXPECT_EQ(Prefs().PlayerKey(), 9);
    // Going back and forth shows level 99 a second time, which must not log a second warning.
    panel.OnClickPre();
    panel.OnClickNext();
    EXPECT_EQ(log.Lines(eng::LogLevel::Warning).size(), 1u);
    EXPECT_EQ(Collection().GerUpgradedStars(99), 10) << "saved stars above the top are held at ten";
}
