/*
 * Checks how energy is spent, refilled over time and replaced by bought unlimited days, at a
 * default cap of 30 and one point per 60 seconds. The recovery clock is a saved start time that
 * exists while the balance is below the cap: a spend starts it, and reaching the cap removes it.
 * Tests write the balance straight to the preferences, which starts no clock, so several follow
 * with UseEnergy(0) to start it. Time then passes either within a running game through Pass or
 * across a relaunch through Restart, and both must give the same points.
 */
#include <gtest/gtest.h>

#include "park/EnergyDaysMgr.h"
#include "park/PlayerEnergyMgr.h"
#include "tests/support/LogCapture.h"
#include "tests/unit/park/EconomyTestFixture.h"

namespace {

class EnergyTest : public EconomyTest {
protected:
    void SetUp() override { LaunchGame(); }
    static PlayerEnergyMgr& Energy() { return PlayerEnergyMgr::Instance(); }
    static EnergyDaysMgr& Days() { return EnergyDaysMgr::Instance(); }
    static int Balance() { return Prefs().PlayerEnergy(); }
    // Wall-clock time passing while the game runs: the recompute comes within a second of frames.
    void Pass(double seconds) {
        // The clock jumps first and the frames follow, since the recompute has to see the new
        // time. The tests expect exact seconds afterwards, so the frames themselves must not count
        // as wall-clock time.
        host.AdvanceClock(seconds);
        host.RunFrames(71);
    }
    // The next start of the game, with the clock saved as it was.
    void Restart(double away) {
        host.AdvanceClock(away);
        Relaunch();
    }
};

}  // namespace

TEST_F(EnergyTest, ANewPlayerIsFullAndSpendingStartsTheClockThatRefillsToTheCap) {
    EXPECT_EQ(Balance(), 30);
    EXPECT_TRUE(Energy().EnergyFull());
    EXPECT_FALSE(Energy().RecoverStartTime());
    Prefs().SetPlayerEnergy(29);
    EXPECT_TRUE(Energy().UseEnergy(1));
    EXPECT_EQ(Balance(), 28);
    EXPECT_EQ(Saved("EnergyRecoverStartTime"), GameTime().GetGameTimeFull());
    Pass(20);
    EXPECT_EQ(Energy().EnergyRecoverLeftSeconds(), 40);

    // 28 + 2 = 30. The 5 seconds left over are dropped, because a full balance has no clock to
    // carry them.
    Restart(105);  // 125 s in all: two points, the cap
    EXPECT_EQ(Balance(), 30);
    EXPECT_FALSE(Energy().RecoverStartTime());
    EXPECT_EQ(Saved("EnergyRecoverStartTime"), "");
    EXPECT_EQ(Energy().EnergyRecoverLeftSeconds(), 0);
}

TEST_F(EnergyTest, WholePointsAreAddedAndThePartOfAPointCarriesOver) {
    Prefs().SetPlayerEnergy(10);
    EXPECT_TRUE(Energy().UseEnergy(0));  // starts the clock below the cap
    // Copied before the restart, which moves the saved start.
    const GameTime start = *Energy().RecoverStartTime();
    Restart(150);
    EXPECT_EQ(Balance(), 12);
    // The start moves on by the 120 seconds already paid, not to the present time, which would
    // lose the other 30. Those 30 plus the next 30 then make the thirteenth point.
    EXPECT_EQ(Energy().RecoverStartTime()->GetGameTimeFull(), start.AddSecond(120).GetGameTimeFull());
    EXPECT_EQ(Energy().EnergyRecoverLeftSeconds(), 30);
    Pass(30);
    EXPECT_EQ(Balance(), 13);
    EXPECT_EQ(Energy().EnergyRecoverLeftSeconds(), 60);
}

TEST_F(EnergyTest, SpendingMoreThanTheBalanceFailsWithoutChange) {
    Prefs().SetPlayerEnergy(3);
    EXPECT_FALSE(Energy().UseEnergy(4));
    EXPECT_EQ(Balance(), 3);
    Prefs().SetPlayerEnergy(-5);  // a damaged balance reads as none, spends nothing and recovers as usual
    EXPECT_FALSE(Energy().UseEnergy(1));
    Relaunch();  // below the cap: the next start runs the clock
    Pass(60);
    // Recovery counts from zero: adding to the stored -5 would have given -4.
    EXPECT_EQ(Balance(), 1);
}

TEST_F(EnergyTest, BoughtEnergyAboveTheCapStopsTheClockUntilASpendGoesBelow) {
    Prefs().SetPlayerEnergy(10);
    Energy().UseEnergy(0);
    // The second argument allows going above the cap: 10 + 35 = 45.
    Energy().AddEnergy(35, true);
    EXPECT_EQ(Balance(), 45);
    EXPECT_FALSE(Energy().RecoverStartTime());
    // An hour would be worth 60 points if the clock were still running.
    Pass(3600);
    EXPECT_EQ(Balance(), 45);
    EXPECT_TRUE(Energy().UseEnergy(10));
    EXPECT_FALSE(Energy().RecoverStartTime());  // still at the cap or above
    // 35 - 6 = 29 is the first balance below the cap, so this spend starts the clock.
    EXPECT_TRUE(Energy().UseEnergy(6));
    EXPECT_EQ(Balance(), 29);
    EXPECT_TRUE(Energy().RecoverStartTime());

    // Without overflow an addition stops at the cap, and never takes bought energy away.
    Energy().AddEnergy(5, false);
    EXPECT_EQ(Balance(), 30);
    Prefs().SetPlayerEnergy(45);
    // Plain clamping to the cap would cut 45 to 30 here.
    Energy().AddEnergy(1, false);
    EXPECT_EQ(Balance(), 45);
}

// The cap falls below the balance while the clock is running. The next recompute adds nothing,
// trims nothing and stops the clock.
TEST_F(EnergyTest, ALowerRemoteCapKeepsTheEnergyAlreadyHeld) {
    Prefs().SetPlayerEnergy(25);
    Energy().UseEnergy(0);
    SetRemote("cfg_maxEnergy", "20");
    Pass(60);
    EXPECT_EQ(Balance(), 25);
    EXPECT_FALSE(Energy().RecoverStartTime());
}

TEST_F(EnergyTest, ARecoveryTimeOfZeroOrLessTakesTheSixtySecondFallback) {
    struct Case {
        const char* minutes;
        int seconds;
        size_t warnings;
    } cases[] = {{"2", 120, 0}, {"0", 60, 1}, {"-3", 60, 1}, {"x", 60, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.minutes);
        SetRemote("cfg_energy_recoverTime", c.minutes);
        Prefs().SetPlayerEnergy(10);
        // Created anew for each case and before the relaunch, so the count covers the start as
        // well as the later reads; repeated reads must not repeat the warning.
        LogCapture log;
        Relaunch();
        Energy().UseEnergy(0);
        EXPECT_EQ(Energy().OneEnergyRecoverTime(), c.seconds);
        Pass(c.seconds);
        EXPECT_EQ(Balance(), 11);
        EXPECT_EQ(log.Lines(eng::LogLevel::Warning).size(), c.warnings);  // said once
    }
}

TEST_F(EnergyTest, UnlimitedDaysSpendNothingAndPurchasesExtendARunningPeriod) {
    Prefs().SetPlayerEnergy(12);
    host.RunFrames(1);
    EXPECT_FALSE(Days().HasLeftDays());
    Days().AddDays(1);
    EXPECT_EQ(Balance(), 30);  // filled to the cap
    // Here and below a frame runs after each change of the days, before HasLeftDays and
    // LeftSeconds are read.
    host.RunFrames(1);
    EXPECT_TRUE(Days().HasLeftDays());
    EXPECT_EQ(Days().LeftSeconds(), 86400);
    // Spending the whole balance succeeds and takes nothing while the period runs.
    EXPECT_TRUE(Energy().UseEnergy(30));
    EXPECT_EQ(Balance(), 30);

    Pass(3600);
    Days().AddDays(1);
    // A purchase during a running period raises the day count and keeps the purchase time, so the
    // hour already used still counts: 172800 - 3600 seconds remain.
    EXPECT_EQ(Days().EnergyDays().Days, 2);
    host.RunFrames(1);
    EXPECT_EQ(Days().LeftSeconds(), 2 * 86400 - 3600);

    Restart(2 * 86400);  // the period ended while the game was closed
    host.RunFrames(1);
    EXPECT_FALSE(Days().HasLeftDays());
    // After the end a purchase starts over with one day from now; adding to the old count of 2
    // would have given 3.
    Days().AddDays(1);
    EXPECT_EQ(Days().EnergyDays().Days, 1);
    EXPECT_EQ(Days().EnergyDays().PurchaseTime, GameTime().GetGameTimeFull());
    host.RunFrames(1);
    EXPECT_EQ(Days().LeftSeconds(), 86400);
}

TEST_F(EnergyTest, BuyingDaysNeverLowersABalanceAboveTheCap) {
    Prefs().SetPlayerEnergy(45);
    Days().AddDays(1);
    EXPECT_EQ(Balance(), 45);
}

TEST_F(EnergyTest, DamagedSavedStateFallsBackWithoutLosingBoughtDays) {
    Prefs().SetPlayerEnergy(10);
    eng::PlayerPrefs::SetString("EnergyRecoverStartTime", "2026_3_2_25_0_0");
    // The day count is readable but its start is not. The two days are kept and run in full from
    // this launch.
    eng::PlayerPrefs::SetString("PlayerEnergyDaysStr", R"({"Days":2,"PurchaseTime":"soon"})");
    LogCapture log;
    Relaunch();
    EXPECT_EQ(Saved("EnergyRecoverStartTime"), GameTime().GetGameTimeFull());  // restarted now
    host.RunFrames(1);
    EXPECT_TRUE(Days().HasLeftDays());
    EXPECT_EQ(Days().LeftSeconds(), 2 * 86400);
    // One warning for each of the two damaged values.
    EXPECT_EQ(log.Lines(eng::LogLevel::Warning).size(), 2u);

    eng::PlayerPrefs::SetString("PlayerEnergyDaysStr", "{broken");
    Relaunch();
    host.RunFrames(1);
    EXPECT_FALSE(Days().HasLeftDays());
    // The text that cannot be parsed is kept under a second key, so the purchase record is not
    // lost.
    EXPECT_EQ(Saved("PlayerEnergyDaysStr_Damaged"), "{broken");
}
