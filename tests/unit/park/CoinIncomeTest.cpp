/*
 * Checks the coins a parked car earns while the game runs, the coins earned while the player is
 * away, and the panel that pays the latter. CoinIncomeTest calls ParkCoinClock and OfflineMgr
 * directly, while OfflinePanelTest goes through the shown panel and reads its texts and the
 * player's balance. Both launch a full game first and touch OfflineMgr before moving the fake
 * clock, since the away time counts from that first use or from the last claim. ClaimReward is the
 * step that restarts this time; asking for the reward leaves it running.
 */
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "park/OfflineMgr.h"
#include "park/ParkCoinClock.h"
#include "park/UIGameOffline.h"
#include "tests/support/LogCapture.h"
#include "tests/unit/park/EconomyTestFixture.h"

namespace {

class CoinIncomeTest : public EconomyTest {
protected:
    void SetUp() override {
        LaunchGame();
        OfflineMgr::Instance();  // the offline clock starts at its first use
    }
    static void SetBestLevel(int lv) { MergeCarUpgradeMgr::Instance().SetMergedOutCarMaxLv(lv); }
    // Sets the star count of the level's record instead of adding to it, so a later case can go
    // back from four stars to none. The record is read first and written back whole, which keeps
    // its other fields.
    static void AddStars(int lv, int stars) {
        CarCollectionUnit unit = CarCollectionMgr::Instance().GetInfoByLv(lv);
        unit.UpgradeStars = stars;
        CarCollectionMgr::Instance().UpdateCollectionInfo(unit);
    }
};

}  // namespace

TEST_F(CoinIncomeTest, EveryParkedCarPaysTheSameCoinsByBestLevelAndStars) {
    struct Case {
        int bestLevel;
        int stars;
        const char* init;
        const char* up;
        int coins;
    } cases[] = {
        {1, 0, nullptr, nullptr, 5},                              // the defaults: 5 coins
        {11, 0, nullptr, nullptr, 10},                            // (0.1 x 10 + 1) x 5
        {11, 4, nullptr, nullptr, 20},                            // four stars of 0.05: (0.3 x 10 + 1) x 5
        {11, 0, "8", nullptr, 16},     {3, 0, nullptr, "1", 15},  // a whole remote step: (1 x 2 + 1) x 5
        {3, 0, nullptr, "0.5", 6},  // not whole: the 0.1 fallback, (0.1 x 2 + 1) x 5 = 6
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.coins);
        SetBestLevel(c.bestLevel);
        // The stars go on the level 1 car while the best level may be 11: the payout takes stars
        // from the collection, not from the best car alone.
        AddStars(1, c.stars);
        SetRemote("cfg_coins_perCar_init", c.init ? c.init : "");
        SetRemote("cfg_coins_perCar_up", c.up ? c.up : "");
        EXPECT_EQ(ParkCoinClock::CoinsPerPayout(), c.coins);
    }
}

// 4200 frames of 1/70 s make one minute. With 2 to 3 seconds between payouts that gives 60 / 3 =
// 20 to 60 / 2 = 30 of them.
TEST_F(CoinIncomeTest, AParkedCarPaysEveryTwoToThreeSecondsOfFrames) {
    ParkCoinClock clock;
    // Draws the first interval; the loop checks RvTime against its 2 to 3 second range before the
    // first Tick.
    clock.DrawInterval();
    Prefs().SetPlayerCoin(0);
    const eng::Vector3 tip(1, 2, 3);
    int payouts = 0;
    float sinceLast = 0;
    const float dt = 1.0f / 70.0f;
    for (int frame = 0; frame < 70 * 60; ++frame) {
        sinceLast += dt;
        // Read before Tick, so that the elapsed time is compared with the interval that was
        // running and not with one drawn at the payout.
        const float interval = clock.RvTime;
        EXPECT_GE(interval, 2.0f);
        EXPECT_LE(interval, 3.0f);
        if (std::optional<ParkingCarCoinInfo> paid = clock.Tick(true, dt, tip)) {
            ++payouts;
            EXPECT_EQ(paid->CoinCount, 5);
            EXPECT_EQ(paid->WorldPos.z, 9.0f);  // six above the slot's tip anchor
            EXPECT_EQ(paid->WorldPos.x, 1.0f);
            // A payout falls on the first frame that reaches the interval, so it may come up to
            // one frame late; the extra 1% absorbs float rounding.
            EXPECT_NEAR(sinceLast, interval, dt * 1.01f);
            // The clock restarts from exactly zero, so the overshoot of the last frame is not
            // carried into the next interval.
            EXPECT_EQ(clock.ClockTime, 0.0f);
            sinceLast = 0;
        }
    }
    EXPECT_GE(payouts, 20);
    EXPECT_LE(payouts, 30);
    // Nothing here adds the coins by hand: Tick credits the balance itself, and the returned info
    // describes a payment already made. A caller that added CoinCount again would pay twice.
    EXPECT_EQ(Prefs().PlayerCoin(), 5 * payouts);
}

// Ten seconds of frames would bring at least three payouts if the slot earned. With false the
// clock does not even advance, so a slot that starts earning later begins a full interval.
TEST_F(CoinIncomeTest, ASlotThatDoesNotEarnKeepsItsClockStill) {
    ParkCoinClock clock;
    clock.DrawInterval();
    Prefs().SetPlayerCoin(0);
    for (int frame = 0; frame < 70 * 10; ++frame)
        EXPECT_FALSE(clock.Tick(false, 1.0f / 70.0f, {}));
    EXPECT_EQ(clock.ClockTime, 0.0f);
    EXPECT_EQ(Prefs().PlayerCoin(), 0);
}

// The rate is 240 coins per full minute: 1799 s holds 29 full minutes, 29 x 240 = 6960. Level 11
// raises the cap and not the rate, so 7200 s gives 60 x 240 = 14400 instead of 30 x 240 = 7200.
TEST_F(CoinIncomeTest, OfflineRewardPaysPerFullMinuteUpToTheCap) {
    struct Case {
        int bestLevel;
        int awaySeconds;
        int reward;
    } cases[] = {
        {1, 59, 0},        {1, 60, 240},    {1, 1799, 6960},
        {1, 1800, 7200},   {1, 7200, 7200},  // capped at 30 minutes
        {11, 7200, 14400},                   // level 11: a 60-minute cap
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bestLevel << " " << c.awaySeconds);
        SetBestLevel(c.bestLevel);
        // Claiming sets the passed time back to zero; without it each case would also count the
        // seconds of the cases before it.
        OfflineMgr::Instance().ClaimReward();
        host.AdvanceClock(c.awaySeconds);
        EXPECT_EQ(OfflineMgr::Instance().GetPassedSecond(), c.awaySeconds);
        EXPECT_EQ(OfflineMgr::Instance().GetOfflineReward(), c.reward);
        // The offer needs at least 100 coins. One full minute already brings 240, so of these
        // cases just the 59-second one is refused.
        EXPECT_EQ(OfflineMgr::Instance().EnableShowOffline(), c.reward >= 100);
    }
    // These read the cap left by the last case, level 11: 60 minutes.
    EXPECT_FLOAT_EQ(OfflineMgr::Instance().MaxHour(), 1.0f);
    EXPECT_EQ(OfflineMgr::Instance().MaxSecond(), 3600);
}

TEST_F(CoinIncomeTest, OfflineRateIsFullBeforeAnyRewardAndOtherwiseTheShareOfTheCap) {
    host.AdvanceClock(900);
    // No cap is known yet: full, not a division by zero.
    EXPECT_EQ(OfflineMgr::Instance().GetOfflineRate(), 1.0f);
    // Called for its side effect: computing the reward makes the cap known, after which the rate
    // is 900 / 1800 = 0.5.
    OfflineMgr::Instance().GetOfflineReward();
    EXPECT_FLOAT_EQ(OfflineMgr::Instance().GetOfflineRate(), 0.5f);
    host.AdvanceClock(3600);
    // 4500 s have passed against a cap of 1800, and the rate stays at 1 instead of growing to 2.5.
    EXPECT_EQ(OfflineMgr::Instance().GetOfflineRate(), 1.0f);
}

TEST_F(CoinIncomeTest, OfflineTimeRunsFromTheLastClaimAcrossLaunches) {
    host.AdvanceClock(600);
    EXPECT_EQ(OfflineMgr::Instance().GetOfflineReward(), 2400);
    // Asking (or showing the panel) claims nothing; the time keeps growing until a claim.
    Relaunch();
    host.AdvanceClock(300);
    // 600 s before the relaunch and 300 s after it make 15 minutes, 15 x 240 = 3600, so the start
    // time survives in the saved data.
    EXPECT_EQ(OfflineMgr::Instance().GetOfflineReward(), 3600);
    OfflineMgr::Instance().ClaimReward();
    EXPECT_EQ(OfflineMgr::Instance().GetOfflineReward(), 0);
    Relaunch();
    host.AdvanceClock(60);
    EXPECT_EQ(OfflineMgr::Instance().GetOfflineReward(), 240);
}

TEST_F(CoinIncomeTest, AClaimTimeAheadOfTheClockOrUnreadableOffersNothing) {
    OfflineMgr::Instance().ClaimReward();
    host.AdvanceClock(-3600);  // the device clock was set back
    // The time since the claim is now negative; the reward may be zero or below, but must not turn
    // into a payment.
    EXPECT_LE(OfflineMgr::Instance().GetOfflineReward(), 0);
    EXPECT_FALSE(OfflineMgr::Instance().EnableShowOffline());

    eng::PlayerPrefs::SetString("OfflineClaimedTime", "2026_13_40_x");
    // Capturing starts before the relaunch because the saved time is read, and the warning logged,
    // during it.
    LogCapture log;
    Relaunch();
    EXPECT_EQ(OfflineMgr::Instance().GetPassedSecond(), 0);
    // The unreadable time is replaced by the present one in the saved data, so the next launch
    // finds a valid start.
    EXPECT_EQ(Saved("OfflineClaimedTime"), GameTime().GetGameTimeFull());
    EXPECT_EQ(log.Lines(eng::LogLevel::Warning).size(), 1u);
}

namespace {

class OfflinePanelTest : public EconomyTest {
protected:
    void SetUp() override {
        LaunchGame();
        // Must run before a test advances the clock, or the time away would have no start to count
        // from.
        OfflineMgr::Instance();
        Prefs().SetPlayerCoin(1000);
    }
    // Past the pop-in, so the buttons have their size.
    void ShowPanel() {
        UIManager::ShowUI(UITagType::UIGameOffline);
        host.RunFrames(40);
    }
};

}  // namespace

TEST_F(OfflinePanelTest, ClosingPaysOnceAndRestartsTheOfflineClock) {
    host.AdvanceClock(600);
    ShowPanel();
    EXPECT_EQ(host.TextOf("UIGameOffline/Root/CoinText"), "+2400");
    // A third of the 30-minute cap: 0.1666 hours.
    EXPECT_EQ(host.TextOf("UIGameOffline/Root/OfflineProgressText"), "0.2 hours (33%)");
    auto* bar = PanelPart(UITagType::UIGameOffline, "Root/OfflineProgressBG/OfflineProgressImg")
                    ->GetComponent<eng::Image>();
    EXPECT_NEAR(bar->fillAmount(), 1.0f / 3.0f, 1e-5f);

    EXPECT_TRUE(host.Tap("UIGameOffline/Root/Close"));
    // 1000 coins from the set-up plus 10 minutes x 240.
    EXPECT_EQ(Prefs().PlayerCoin(), 3400);
    EXPECT_FALSE(UIManager::IsUIActiveByTag(UITagType::UIGameOffline));
    EXPECT_EQ(OfflineMgr::Instance().GetPassedSecond(), 0);
    EXPECT_TRUE(Played("Hide"));
}

// Two hours away are capped at 30 minutes, 7200 coins, which the video doubles to 14400.
TEST_F(OfflinePanelTest, TheVideoPaysTwiceOnTheNextFrame) {
    host.AdvanceClock(7200);
    ShowPanel();
    EXPECT_EQ(host.TextOf("UIGameOffline/Root/OfflineProgressText"), "0.5 hours (100%)");
    ASSERT_TRUE(WatchVideo(UITagType::UIGameOffline, "Root/RewardBtn"));
    EXPECT_EQ(Prefs().PlayerCoin(), 1000);  // the reward only sets the flag
    host.RunFrames(1);
    EXPECT_EQ(Prefs().PlayerCoin(), 1000 + 2 * 7200);
    EXPECT_FALSE(UIManager::IsUIActiveByTag(UITagType::UIGameOffline));
    EXPECT_EQ(OfflineMgr::Instance().GetOfflineReward(), 0);
    // A second frame shows that the flag was cleared with the payment; a flag left set would pay
    // again.
    host.RunFrames(1);
    EXPECT_EQ(Prefs().PlayerCoin(), 1000 + 2 * 7200);
}

TEST_F(OfflinePanelTest, AWholeNumberOfHoursIsWrittenWithoutDecimals) {
    MergeCarUpgradeMgr::Instance().SetMergedOutCarMaxLv(11);  // a 60-minute cap
    host.AdvanceClock(7200);
    ShowPanel();
    EXPECT_EQ(host.TextOf("UIGameOffline/Root/OfflineProgressText"), "1 hours (100%)");
    EXPECT_EQ(UIGameOffline::GetFloatString(2.0f), "2");
    // 0.25 lies exactly between two tenths and goes up. A plain "%.1f" usually rounds such a tie
    // to the even digit and would give 0.2.
    EXPECT_EQ(UIGameOffline::GetFloatString(0.25f), "0.3");
}

// The five-minute limit is inclusive: 299 s offers nothing, 300 s offers 5 x 240 = 1200 coins.
// With zero offline minutes the wait is long enough but the reward is below 100.
TEST_F(OfflinePanelTest, RegainingFocusOffersTheEarningsAfterFiveMinutesAwayWorthAHundredCoins) {
    struct Case {
        int away;
        const char* offlineMinutes;  // "cfg_offline_timeBasic_mn": 0 leaves nothing to earn
        bool shown;
    } cases[] = {{299, nullptr, false}, {300, nullptr, true}, {300, "0", false}, {3600, nullptr, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.away);
        // The previous case may have left the panel open, which would make the next check pass
        // without a new offer.
        UIManager::HideUI(UITagType::UIGameOffline);
        SetRemote("cfg_offline_timeBasic_mn", c.offlineMinutes ? c.offlineMinutes : "");
        OfflineMgr::Instance().ClaimReward();
        host.SetFocus(false);
        host.AdvanceClock(c.away);
        host.SetFocus(true);
        EXPECT_EQ(UIManager::IsUIActiveByTag(UITagType::UIGameOffline), c.shown);
    }
}

// By the second return 1200 s have passed, worth 4800 coins, yet the panel must keep the 2400 it
// opened with.
TEST_F(OfflinePanelTest, AnOpenOfflinePanelIsNotOfferedAgain) {
    host.SetFocus(false);
    host.AdvanceClock(600);
    host.SetFocus(true);
    ASSERT_TRUE(UIManager::IsUIActiveByTag(UITagType::UIGameOffline));
    const int shownFrom = Prefs().PlayerCoin();
    host.SetFocus(false);
    host.AdvanceClock(600);
    host.SetFocus(true);
    // Still the first offer: its coins were counted when it opened.
    host.RunFrames(40);
    EXPECT_EQ(host.TextOf("UIGameOffline/Root/CoinText"), "+2400");
    EXPECT_EQ(Prefs().PlayerCoin(), shownFrom);
}
