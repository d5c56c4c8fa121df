// The reward ladders' and offers' panels on their own: the serpentine layout, the road's free claim
// and its bought step live only in its turn, a locked car-colour day, the offer panel's pages and
// dots, and the switched-off deal that never shows. Every panel leads back home.
#include <gtest/gtest.h>

#include <string>

#include "core/PlayerPrefsManager.h"
#include "core/UIManager.h"
#include "engine/core/Clock.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/ui/RectTransform.h"
#include "monetisation/CarOfferMgr.h"
#include "monetisation/DailyRewardsMgr.h"
#include "monetisation/GemBonusMgr.h"
#include "monetisation/PurchaseItem.h"
#include "monetisation/RewardGridContent.h"
#include "monetisation/UICarsOffer.h"
#include "monetisation/UIDailyDeal.h"
#include "park/MergeCarUpgradeMgr.h"
#include "tests/support/GameHost.h"

namespace {

// Starts each test on the home screen, which several tests expect to find again after their panel
// closes.
class RewardPanels : public ::testing::Test {
protected:
    void SetUp() override {
        host.LaunchFirstScene();
        host.RunFrames(2);
    }
    void Open(const std::string& tag) {
        UIManager::ShowUI(tag);
        host.RunFrames(40);  // the pop-in, and the ladders build their rows
    }
    static PlayerPrefsManager& Prefs() { return PlayerPrefsManager::Instance(); }
    GameHost host;
};

// A plain test without a host, since the layout functions work from their arguments alone.
TEST(RewardGridLayout, EightStepsRunLeftToRightThenBackThenOnAgainWithArrowsFromTheStepBefore) {
    const eng::Vector2 size{280, 300}, space{50, 60};
    const float height = RewardGridContent::ContentHeight(8, size, space);
    // Three steps a row put eight steps in three rows: 3 × 300 plus two gaps of 60 is 1020.
    EXPECT_FLOAT_EQ(height, 3 * 300 + 2 * 60);
    // The width is worked out the same way: 3 × 280 plus 2 × 50 is 940.
    const eng::Vector2 content{940, height};
    struct Case {
        int index;
        float x, y;
        bool upDown, left, right;
    };
    // Positions are measured from the middle of the content. Step 0 has x = -470 + 140 = -330 and
    // y = 510 - 150 = 360; a column further adds 280 + 50 = 330 and a row further takes off 300 +
    // 60 = 360. Step 3 sits right under step 2, and its row runs back to the left.
    const Case cases[] = {
        {0, -330, 360, false, false, false}, {1, 0, 360, false, false, true}, {2, 330, 360, false, false, true},
        {3, 330, 0, true, false, false},     {4, 0, 0, false, true, false},   {5, -330, 0, false, true, false},
        {6, -330, -360, true, false, false}, {7, 0, -360, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        const eng::Vector2 at = RewardGridContent::Place(c.index, size, space, content);
        EXPECT_FLOAT_EQ(at.x, c.x);
        EXPECT_FLOAT_EQ(at.y, c.y);
        // The first step has none before it and so no arrow. A step that starts a new row gets the
        // vertical one.
        const RewardGridContent::Arrows a = RewardGridContent::ArrowsOf(c.index);
        EXPECT_EQ(a.upDown, c.upDown);
        EXPECT_EQ(a.left, c.left);
        EXPECT_EQ(a.right, c.right);
    }
}

// Follows the road through two claims to its bought step, then past its end. Stars are set before
// the panel opens, so the first rows already show them.
TEST_F(RewardPanels, TheRoadPaysAFreeStepOnceAndItsBoughtStepIsLiveOnlyInItsTurn) {
    GemBonusMgr& road = GemBonusMgr::Instance();
    road.SetBonusStarsCount(10);
    Open("UIBonusRoad");
    const std::string steps = "UIBonusRoad/Root/BonusScroll/Content/";
    EXPECT_EQ(host.TextOf(steps + "Item_1/GemCount"), "\u00d710");
    EXPECT_TRUE(host.IsShown(steps + "Item_1/ClickHandTip"));
    EXPECT_FALSE(host.IsShown(steps + "Item_2/BuyByStarContent/ClaimByFree")) << "not its turn yet";
    EXPECT_EQ(host.TextOf(steps + "Item_4/BuyByStarContent/StarInfo/StarInfoText"), "10/15");
    EXPECT_EQ(host.TextOf(steps + "Item_3/BuyByCashContent/PurchaseBtn/PurchasePrice"), "USD 1.99");

    const int gems = Prefs().PlayerDiamond();
    ASSERT_TRUE(host.Tap(steps + "Item_1/BuyByStarContent/ClaimByFree"));
    host.RunFrames(2);
    EXPECT_EQ(Prefs().PlayerDiamond(), gems + 10);
    // The index counts from 0 while the items count from 1, so index 1 is Item_2.
    EXPECT_EQ(road.CurrentBonusIndex(), 1);
    EXPECT_TRUE(host.IsShown(steps + "Item_1/Geted"));
    EXPECT_FALSE(host.IsShown(steps + "Item_1/BuyByStarContent/ClaimByFree"));
    EXPECT_TRUE(host.IsShown(steps + "Item_2/BuyByStarContent/ClaimByFree")) << "8 of the 10 stars";
    EXPECT_FALSE(host.IsShown(steps + "Item_2/ClickHandTip")) << "the hand shows until the first claim";
    // The free claim leaves the stars as they were.
    EXPECT_EQ(road.BonusStarsCount(), 10);

    eng::GameObject* buyBtn = UiDriver::Find(steps + "Item_3/BuyByCashContent/PurchaseBtn");
    ASSERT_NE(buyBtn, nullptr);
    auto* buy = buyBtn->GetComponent<PurchaseButton>();
    ASSERT_NE(buy, nullptr);
    // The button object exists from the start but its purchase component is off, so a bought step
    // cannot be paid for ahead of its turn.
    EXPECT_FALSE(buy->enabled());
    EXPECT_FALSE(host.IsShown(steps + "Item_3/BuyByCashContent/PurchaseBtn/PurchaseOnObj"));
    // This claim moves the road to Item_3, which switches on the component held in the pointer
    // above.
    ASSERT_TRUE(host.Tap(steps + "Item_2/BuyByStarContent/ClaimByFree"));
    host.RunFrames(2);
    EXPECT_TRUE(buy->enabled()) << "the bought step is the current one now";
    EXPECT_EQ(buy->ProductId, "gembonus_1.99");

    // The closed fourth day takes the panel away and brings the home screen back.
    eng::Clock::Advance(259201);
    // The panel has to run some frames after the clock moves before it is gone.
    host.RunFrames(40);
    EXPECT_FALSE(UIManager::IsUIActiveByTag("UIBonusRoad"));
    EXPECT_TRUE(UIManager::IsUIActiveByTag("UIStart"));
}

TEST_F(RewardPanels, ACarColourDayAboveTheBestLevelShowsItsShadowAndNeedTextAndNoClaim) {
    // Day 7 is the current day and day 6 the last one claimed, so Item_1 shows as taken, Item_8 is
    // still locked and Item_7 would be open to claim but for the car level.
    DailyRewardsMgr::SetPlayerDailyRewardDay(7);
    DailyRewardsMgr::SetDailyRewardClaimDay(6);
    // The best level reached is 2 and the reward needs 4, so the day stays closed although it is
    // due.
    MergeCarUpgradeMgr::Instance().SetMergedOutCarMaxLv(2);
    Open("UIDailyReward");
    const std::string day7 = "UIDailyReward/Root/DailyRewardsScroll/Content/Item_7/";
    EXPECT_EQ(host.TextOf(day7 + "DayText"), "Day 7");
    EXPECT_TRUE(host.IsShown(day7 + "CarIconRewardContent/CarShodowImg"));
    EXPECT_TRUE(host.IsShown(day7 + "CarIconRewardContent/CarLock"));
    EXPECT_EQ(host.TextOf(day7 + "CarIconRewardContent/CarLock/CarLockText"), "Need Lv4 Car");
    EXPECT_FALSE(host.IsShown(day7 + "ClaimBtn"));
    EXPECT_TRUE(host.IsShown("UIDailyReward/Root/DailyRewardsScroll/Content/Item_1/Geted"));
    EXPECT_TRUE(host.IsShown("UIDailyReward/Root/DailyRewardsScroll/Content/Item_8/DayLock"));
    host.Back();
    host.RunFrames(2);
    EXPECT_FALSE(UIManager::IsUIActiveByTag("UIDailyReward"));
    EXPECT_TRUE(UIManager::IsUIActiveByTag("UIStart"));
}

// One tap pays 5 gems, swaps the claim button for the taken mark, ends the guide and moves the
// extra reward progress to 1 of 14.
TEST_F(RewardPanels, TheCurrentDayIsClaimedFromTheCalendarOnce) {
    Open("UIDailyReward");
    const std::string day1 = "UIDailyReward/Root/DailyRewardsScroll/Content/Item_1/";
    EXPECT_TRUE(host.IsShown(day1 + "DailyClickHandTip"));
    const int gems = Prefs().PlayerDiamond();
    ASSERT_TRUE(host.Tap(day1 + "ClaimBtn"));
    host.RunFrames(2);
    EXPECT_EQ(Prefs().PlayerDiamond(), gems + 5);
    EXPECT_TRUE(host.IsShown(day1 + "Geted"));
    EXPECT_FALSE(host.IsShown(day1 + "ClaimBtn"));
    EXPECT_EQ(DailyRewardsMgr::ClickedDailyRewardGuide(), 1);
    EXPECT_EQ(host.TextOf("UIDailyReward/Root/ExtraRewards/Progress"), "1 / 14D.");
}

TEST_F(RewardPanels, TheOfferPanelShowsOneDotAPageAndMarksTheScrolledPage) {
    // The level is raised first and the frames let the offers start, so all four are running when
    // the panel opens.
    MergeCarUpgradeMgr::Instance().SetMergedOutCarMaxLv(10);
    host.RunFrames(2);
    ASSERT_EQ(CarOfferMgr::Instance().OfferCount(), 4);
    Open("UICarsOffer");
    const std::string dots = "UICarsOffer/Root/DotsTip/";
    eng::GameObject* scroll = UiDriver::Find("UICarsOffer/Root/OfferScroll/ScrollContent");
    ASSERT_NE(scroll, nullptr);
    auto* content = dynamic_cast<eng::RectTransform*>(scroll->transform());
    ASSERT_NE(content, nullptr);
    content->SetAnchoredPosition({-1620, 0});  // one and a half pages along
    host.RunFrames(1);
    // Pages count from 0 and dots from 1: one and a half pages along is still page 1, so Dot_2 is
    // lit.
    EXPECT_TRUE(host.IsShown(dots + "Dot_2/Selected"));
    EXPECT_FALSE(host.IsShown(dots + "Dot_1/Selected"));
    EXPECT_TRUE(host.IsShown(dots + "Dot_1/Release"));
    EXPECT_EQ(UICarsOffer::CurrentPage(-1620, 4), 1);
    // A scroll past either end is held to the pages that exist: 3 is the last of four, and a pull
    // to the right stays on 0.
    EXPECT_EQ(UICarsOffer::CurrentPage(-5000, 4), 3);
    EXPECT_EQ(UICarsOffer::CurrentPage(30, 4), 0);

    // Buying three offers leaves Offer_4 alone. The dots count the pages left and not the offer
    // numbers, so Dot_1 is the one that remains.
    for (int k = 1; k <= 3; ++k)
        CarOfferMgr::Instance().OnPurchasedOffer(k);
    content->SetAnchoredPosition({0, 0});
    host.RunFrames(1);
    EXPECT_TRUE(host.IsShown(dots + "Dot_1"));
    EXPECT_FALSE(host.IsShown(dots + "Dot_2"));
    EXPECT_TRUE(host.IsShown("UICarsOffer/Root/OfferScroll/ScrollContent/Offer_4"));
    EXPECT_FALSE(host.IsShown("UICarsOffer/Root/OfferScroll/ScrollContent/Offer_1"));

    // With no offer left running the panel leaves for the home screen.
    CarOfferMgr::Instance().OnPurchasedOffer(4);
    host.RunFrames(2);
    EXPECT_FALSE(UIManager::IsUIActiveByTag("UICarsOffer"));
    EXPECT_TRUE(UIManager::IsUIActiveByTag("UIStart"));
}

// The trigger flag is set beforehand, so it cannot be a missing trigger that keeps the deal
// hidden.
TEST_F(RewardPanels, TheSwitchedOffDealNeverShowsItsPanelOrButton) {
    eng::PlayerPrefs::SetInt("DailyDeal_OfferTriggered", 1);
    UIManager::ShowUI("UIDailyDeal");
    host.RunFrames(2);
    EXPECT_FALSE(UIManager::IsUIActiveByTag("UIDailyDeal"));
    eng::GameObject* go = eng::GameObject::Create("DailyDealBtn");
    // The component sits on the outer object and Root is its child, so hiding Root leaves the
    // object that carries the component active.
    eng::GameObject* root = eng::GameObject::Create("Root", go->transform());
    auto* button = go->AddComponent<DailyDealBtn>();
    // Root is handed over before the first frame, in which the button hides it.
    button->Root = eng::Ref<eng::GameObject>(root);
    host.RunFrames(1);
    EXPECT_FALSE(root->activeSelf());
}

}  // namespace
