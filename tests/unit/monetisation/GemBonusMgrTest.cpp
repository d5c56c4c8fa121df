// The gem bonus road: its four-day window on the wall clock, stars that count up toward the free
// steps, the store's grant of a bought step, and a window start that cannot be read.
#include <gtest/gtest.h>

#include <set>

#include "core/MessageMgr.h"
#include "core/PlayerPrefsManager.h"
#include "engine/core/Clock.h"
#include "engine/data/PlayerPrefs.h"
#include "monetisation/GemBonusMgr.h"
#include "monetisation/PurchaseCallBack.h"
#include "tests/support/GameHost.h"
#include "tests/support/LogCapture.h"

namespace {

class GemBonusRoad : public ::testing::Test {
protected:
    static GemBonusMgr& Road() { return GemBonusMgr::Instance(); }
    // The half-second refresh of the app tick.
    static void Refresh() {
        // More than the half second a refresh waits for, so the Update below does its work at
        // once.
        Road().TimeClock = 1;
        Road().Update();
    }
    // Two free steps, then a bought one.
    static void SmallRoad() {
        // The fields are ID, gems, product, price and stars. A free step has stars and no product,
        // a bought one a product and 0 stars.
        Road().GemBonus.Infos = {{1, 10, "", "", 3}, {2, 15, "", "", 8}, {3, 250, "gembonus_1.99", "1.99", 0}};
    }
    GameHost host;
};

TEST_F(GemBonusRoad, TheWindowIsOpenThroughItsThirdDayClosedOnTheFourthAndThenStartsAgain) {
    Road().Init();
    EXPECT_EQ(eng::PlayerPrefs::GetString("GemBonusStartTime", ""), "2026_3_2_10_0_0");
    EXPECT_TRUE(Road().EnableShowBonus);
    // Progress is set away from 0 so that the table below can show when it is kept and when it is
    // reset.
    Road().SetCurrentBonusIndex(4);
    Road().SetBonusStarsCount(20);

    struct Step {
        double at;  // seconds since the window started
        bool open;
        int index, stars;
    };
    // Three days are 259200 seconds and still open, one second more closes the window. It stays
    // closed to 345599, and at four days, 345600, a new one opens with index and stars at 0.
    const Step steps[] = {{259200, true, 4, 20}, {259201, false, 4, 20}, {345599, false, 4, 20}, {345600, true, 0, 0}};
    double now = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.at);
        // The times count from the window's start while the clock moves by differences, here
        // 259200, 1, 86399 and 1 seconds.
        eng::Clock::Advance(s.at - now);
        now = s.at;
        Refresh();
        EXPECT_EQ(Road().EnableShowBonus, s.open);
        EXPECT_EQ(Road().CurrentBonusIndex(), s.index);
        EXPECT_EQ(Road().BonusStarsCount(), s.stars);
    }
    EXPECT_EQ(Road().BonusPassedSeconds, 0);
    EXPECT_EQ(eng::PlayerPrefs::GetString("GemBonusStartTime", ""), "2026_3_6_10_0_0") << "the new window starts now";
}

TEST_F(GemBonusRoad, AWindowThatEndedWhileTheGameWasClosedStartsAgainAtStartUp) {
    // Ten days before the test clock, two and a half windows ago. The new window starts at the
    // present time, not at 28 February where a row of four-day windows would have put it.
    eng::PlayerPrefs::SetString("GemBonusStartTime", "2026_2_20_10_0_0");
    Road().SetCurrentBonusIndex(3);
    Road().Init();
    EXPECT_EQ(Road().CurrentBonusIndex(), 0);
    EXPECT_TRUE(Road().EnableShowBonus);
    EXPECT_EQ(eng::PlayerPrefs::GetString("GemBonusStartTime", ""), "2026_3_2_10_0_0");
}

TEST_F(GemBonusRoad, StarsAreARunningTotalSoBothFreeStepsCanBeTakenWithTenStars) {
    SmallRoad();
    Road().SetBonusStarsCount(2);
    EXPECT_FALSE(Road().HasBonusReward());
    // Ten stars cover the limits of 3 and 8 one after the other. If taking a step spent its stars,
    // 7 would be left for the second and it would stay shut.
    Road().SetBonusStarsCount(10);
    EXPECT_TRUE(Road().HasBonusReward());
    Road().OnGetGemBonus();
    EXPECT_TRUE(Road().HasBonusReward()) << "8 stars of the 10 collected";
    Road().OnGetGemBonus();
    EXPECT_FALSE(Road().HasBonusReward()) << "a bought step is no free reward";
    EXPECT_EQ(Road().BonusStarsCount(), 10);
    // The road has three steps, so index 3 lies just past the end, and the negative index below
    // lies before the start. Neither may be used to look up a step.
    Road().SetCurrentBonusIndex(3);
    EXPECT_FALSE(Road().HasBonusReward()) << "every step taken";
    Road().SetCurrentBonusIndex(-2);  // a damaged store
    EXPECT_FALSE(Road().HasBonusReward());
}

TEST_F(GemBonusRoad, ABoughtStepPaysItsGemsAndMovesTheRoadOnOnlyWhenItIsTheCurrentStep) {
    host.LaunchFirstScene();
    host.RunFrames(2);
    SmallRoad();
    int told = 0;
    MessageMgr::AddMsgListener("GemBonusPurchase", MsgHandler([&](const MessageKeyValue& kv) {
        // Get returns a pointer that is null when the value is no int, so it is tested before it
        // is read.
        if (kv.key == "Success" && kv.Get<int>()) told = *kv.Get<int>();
    }));
    PlayerPrefsManager& prefs = PlayerPrefsManager::Instance();
    const int gems = prefs.PlayerDiamond();
    // The store's price of 2.19 EUR differs from the table's 1.99, which shows that the grant goes
    // by the product id.
    auto buy = [](const char* id) { PurchaseCallBack::Instance()->OnJudgeSuccess(StoreProduct{id, 2.19, "EUR", id}); };

    buy("gembonus_1.99");
    EXPECT_EQ(prefs.PlayerDiamond(), gems + 250);
    EXPECT_EQ(Road().CurrentBonusIndex(), 0) << "bought before its turn: paid, the road stays";
    // The message carries the step's ID, 3, and not its index, which is 2.
    EXPECT_EQ(told, 3);
    Road().SetCurrentBonusIndex(2);
    // The same product pays a second time, 250 + 250 = 500 gems, and now that index 2 is current
    // the road moves on to 3.
    buy("gembonus_1.99");
    EXPECT_EQ(Road().CurrentBonusIndex(), 3);
    EXPECT_EQ(prefs.PlayerDiamond(), gems + 500);
}

TEST_F(GemBonusRoad, AWindowStartThatCannotBeReadIsKeptAsideAndTheRoadStartsAgain) {
    eng::PlayerPrefs::SetString("GemBonusStartTime", "2026_x_1");
    Road().SetCurrentBonusIndex(5);
    Road().SetBonusStarsCount(40);
    LogCapture log;
    Road().Init();
    EXPECT_EQ(log.Lines(eng::LogLevel::Warning).size(), 1u);
    EXPECT_EQ(eng::PlayerPrefs::GetString("GemBonusStartTime_Damaged", ""), "2026_x_1");
    EXPECT_EQ(eng::PlayerPrefs::GetString("GemBonusStartTime", ""), "2026_3_2_10_0_0");
    // The progress belonged to the window whose start was lost, so it goes back to 0 together with
    // the new start.
    EXPECT_EQ(Road().CurrentBonusIndex(), 0);
    EXPECT_EQ(Road().BonusStarsCount(), 0);
    EXPECT_TRUE(Road().EnableShowBonus);
}

TEST_F(GemBonusRoad, TheTableClimbsInStarsAndEveryBoughtStepIsSoldByTheStore) {
    Road().Init();
    ASSERT_GT(Road().BonusCount(), 6);
    std::set<int> ids;
    int stars = 0;
    for (const GemBonusInfo& step : Road().GemBonus.Infos) {
        SCOPED_TRACE(step.ID);
        // insert reports false for an ID that is already in the set.
        EXPECT_TRUE(ids.insert(step.ID).second) << "ids are unique";
        EXPECT_GT(step.Bonus, 0);
        // Stars above 0 mark a free step. The highest limit so far is kept across bought steps, so
        // a free step after one is still compared with the free step before it.
        if (step.Stars > 0) {
            EXPECT_TRUE(step.SKU.empty());
            EXPECT_GT(step.Stars, stars) << "each free step needs more stars than the one before";
            stars = step.Stars;
        } else {
            const ProductGrant* grant = PurchaseCallBack::FindGrant(step.SKU);
            // The test must stop here on an unknown product, because the next line reads through
            // the pointer.
            ASSERT_NE(grant, nullptr) << step.SKU;
            EXPECT_EQ(grant->kind, ProductGrant::Kind::GemBonus);
            EXPECT_FALSE(step.Price.empty());
        }
    }
    EXPECT_FALSE(GemBonusMgr::ShowBonusButton());
}

}  // namespace
