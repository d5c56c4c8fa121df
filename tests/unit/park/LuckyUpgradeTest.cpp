/*
 * Checks the offer to raise a freshly merged car to a higher level, paid with 15 gems or a video.
 * A merge goes to LuckyUpgradeMgr, which decides on the offer, stores both levels and the upgrade
 * callback, and shows the panel; the panel's buttons then run that callback. The offer stays
 * stored until the upgrade runs, so closing the panel or lacking gems does not lose it. The
 * fixture fixes the remote values at 60 seconds between offers and a top level of 9.
 */
#include <gtest/gtest.h>

#include "core/PlayerPrefsManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "monetisation/RewardAdBtnMgr.h"
#include "park/LuckyUpgradeMgr.h"
#include "park/MergeCarUpgradeMgr.h"
#include "park/UILuckyUpgrade.h"
#include "tests/unit/park/PopupTestKit.h"

namespace {

class LuckyUpgradeTest : public PopupTest {
protected:
    void SetUp() override {
        PopupTest::SetUp();
        remote->SetActiveValue("cfg_luckyChance_enable", "1");
        remote->SetActiveValue("cfg_luckyChance_triggerTime", "60");
        remote->SetActiveValue("cfg_upgrade_maxLv", "9");
        mgr = eng::GameObject::Create("LuckyUpgradeMgr")->AddComponent<LuckyUpgradeMgr>();
        // Visible from the start, so a test can see the gem shop hide it.
        UIManager::ShowUI("UIPlay");
    }
    // A merge into carLv with the best level at maxLv, secondsSinceOffer after the last offer.
    void Merge(int maxLv, int carLv, float secondsSinceOffer = 61) {
        MergeCarUpgradeMgr::Instance().SetMergedOutCarMaxLv(maxLv);
        // Written by hand because an offer sets the spacing clock to zero; a second offer in the
        // same test would otherwise have to wait 60 seconds.
        mgr->PassedTime = secondsSinceOffer;
        mgr->ShowLuckyUpgrade(carLv, [this](int lv) { upgradedTo.push_back(lv); });
    }
    // An offer made and shown, its entrance over.
    UILuckyUpgrade* Offered(int maxLv = 7, int carLv = 5) {
        Merge(maxLv, carLv);
        Settle();
        Heard();
        return UIManager::Get<UILuckyUpgrade>(UITagType::UILuckyUpgrade);
    }
    static int Gems() { return PlayerPrefsManager::Instance().PlayerDiamond(); }
    static void SetGems(int gems) { PlayerPrefsManager::Instance().SetPlayerDiamond(gems); }
    static std::string Label(UIBase* panel, const std::string& name) {
        return panel->Child(name)->GetComponentInChildren<eng::Text>(true)->text();
    }

    LuckyUpgradeMgr* mgr = nullptr;
    std::vector<int> upgradedTo;
};

}  // namespace

// The target is the lower of the best level and 9, and the merged car must be below it. Best 12
// with a level 5 car offers 9, while cars of level 9 and 10 get nothing. The spacing is inclusive:
// 60 seconds is enough.
TEST_F(LuckyUpgradeTest, OffersTheLowerOfTheBestAndTheRemoteLevelOnlyNowAndThen) {
    struct Case {
        const char* enable;
        int maxLv;
        int carLv;
        float sinceLast;
        int offered;  // -1: no offer
    } cases[] = {
        {"1", 7, 5, 61, 7},  {"1", 7, 7, 61, -1},  {"1", 7, 5, 30, -1},   {"1", 7, 6, 60, 7},
        {"1", 12, 5, 61, 9}, {"1", 12, 9, 61, -1}, {"1", 12, 10, 61, -1}, {"0", 12, 5, 61, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.enable << " best " << c.maxLv << " merged " << c.carLv);
        UIManager::HideUI(UITagType::UILuckyUpgrade);
        // Clears the offer of the previous case, which hiding the panel leaves in place and which
        // would show up in the level checks.
        mgr->Init();
        remote->SetActiveValue("cfg_luckyChance_enable", c.enable);
        Merge(c.maxLv, c.carLv, c.sinceLast);
        EXPECT_EQ(Shown(UITagType::UILuckyUpgrade), c.offered != -1);
        EXPECT_EQ(mgr->NextCarLv, c.offered);
        EXPECT_EQ(mgr->CurrentCarLv, c.offered == -1 ? -1 : c.carLv);
        // An offer restarts the spacing clock; no offer leaves it running.
        EXPECT_FLOAT_EQ(mgr->PassedTime, c.offered == -1 ? c.sinceLast : 0.0f);
    }

    // The clock runs on the game's frame time.
    mgr->Init();
    Frames(70);
    EXPECT_NEAR(mgr->PassedTime, 1.0f, 1e-3f);
}

TEST_F(LuckyUpgradeTest, ThePanelShowsBothLevelsAndFifteenGemsBuyTheUpgrade) {
    UILuckyUpgrade* panel = Offered();
    EXPECT_EQ(Label(panel, "CurrentCarLv"), "Lv 5");
    EXPECT_EQ(Label(panel, "NextCarLv"), "Lv 7");
    SetGems(15);
    TapObject(panel->Child("GemBtn"));
    EXPECT_EQ(upgradedTo, (std::vector<int>{7}));
    // Exactly the price is enough: 15 - 15 = 0.
    EXPECT_EQ(Gems(), 0);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"costCoin"}));
    EXPECT_FALSE(Shown(UITagType::UILuckyUpgrade));
    // Bought: nothing is offered any more.
    EXPECT_EQ(mgr->CurrentCarLv, -1);
    EXPECT_EQ(mgr->NextCarLv, -1);
    // The callback is dropped together with the levels, so one offer cannot upgrade twice.
    EXPECT_FALSE(mgr->UpgradeAct);
}

TEST_F(LuckyUpgradeTest, TooFewGemsOpenTheGemShopOverThePanelAndKeepTheOffer) {
    UILuckyUpgrade* panel = Offered();
    // One gem short of the price.
    SetGems(14);
    TapObject(panel->Child("GemBtn"));
    EXPECT_TRUE(upgradedTo.empty());
    EXPECT_EQ(Gems(), 14);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"NoMoney", "OpenShop"}));  // the shop's own entry sound
    EXPECT_TRUE(Shown(UITagType::UIGemShop));
    EXPECT_FALSE(Shown("UIPlay"));
    EXPECT_TRUE(Shown(UITagType::UILuckyUpgrade));
    // The callback is kept, so the player can buy gems and return to the same offer.
    EXPECT_TRUE(mgr->UpgradeAct);
}

TEST_F(LuckyUpgradeTest, TheGemButtonTakesNoGemsWhenThereIsNoUpgradeToRun) {
    SetGems(40);
    // An offer with nothing behind it, and the panel shown again after the upgrade was bought.
    MergeCarUpgradeMgr::Instance().SetMergedOutCarMaxLv(7);
    mgr->PassedTime = 61;
    // A null callback still makes an offer and opens the panel. The gem button then has to look
    // for the callback before it charges: it closes the panel and leaves the 40 gems alone.
    mgr->ShowLuckyUpgrade(5, nullptr);
    ASSERT_TRUE(Shown(UITagType::UILuckyUpgrade));
    Settle();
    UILuckyUpgrade* panel = UIManager::Get<UILuckyUpgrade>(UITagType::UILuckyUpgrade);
    TapObject(panel->Child("GemBtn"));
    EXPECT_EQ(Gems(), 40);
    EXPECT_FALSE(Shown(UITagType::UILuckyUpgrade));

    panel = Offered();
    TapObject(panel->Child("GemBtn"));
    // This offer has a callback, so the price is taken: 40 - 15 = 25.
    EXPECT_EQ(Gems(), 25);
    // Shown directly, without a new offer, so the callback is already gone and the tap closes the
    // panel for free.
    UIManager::ShowUI(UITagType::UILuckyUpgrade);
    Settle();
    TapObject(panel->Child("GemBtn"));
    EXPECT_EQ(Gems(), 25);
    EXPECT_EQ(upgradedTo, (std::vector<int>{7}));
    EXPECT_FALSE(Shown(UITagType::UILuckyUpgrade));
}

TEST_F(LuckyUpgradeTest, AWatchedVideoUpgradesForFreeAndCloseKeepsTheOffer) {
    // The lower of best level 12 and the remote 9 gives a target of 9.
    UILuckyUpgrade* panel = Offered(12, 4);
    SetGems(3);
    TapObject(panel->Child("Close"));
    EXPECT_FALSE(Shown(UITagType::UILuckyUpgrade));
    EXPECT_EQ(Heard(), (std::vector<std::string>{"click"}));
    EXPECT_EQ(mgr->NextCarLv, 9);  // closing leaves the offer in place
    EXPECT_TRUE(upgradedTo.empty());

    // The stored offer still works when the panel is shown again, and the video reward runs it
    // without touching the 3 gems.
    UIManager::ShowUI(UITagType::UILuckyUpgrade);
    panel->Child("UpgradeBtn")->GetComponent<RewardAdBtnMgr>()->RewardDelegate();
    EXPECT_EQ(upgradedTo, (std::vector<int>{9}));
    EXPECT_EQ(Gems(), 3);
    EXPECT_FALSE(Shown(UITagType::UILuckyUpgrade));
    EXPECT_EQ(mgr->NextCarLv, -1);
}
