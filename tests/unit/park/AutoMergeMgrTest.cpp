/*
 * Checks the auto-merge time budget and the cool-down of its free claim, both of which are worked
 * out from saved start stamps and the clock. Adding time stores a stamp and a total, and the time
 * left is that total minus the seconds since the stamp. The value is refreshed as frames run, so
 * the tests move the clock first and run a frame afterwards. Relaunch reads the same keys again,
 * which is how time spent with the game closed is counted. The last test covers the older start
 * button, whose request is a static flag.
 */
#include <gtest/gtest.h>

#include "core/PlayBtnGuideTip.h"
#include "park/AutoMergeMgr.h"
#include "park/AutoMergeStartBtn.h"
#include "park/UIBuyAutoMerge.h"
#include "tests/support/LogCapture.h"
#include "tests/unit/park/EconomyTestFixture.h"

namespace {

class AutoMergeMgrTest : public EconomyTest {
protected:
    void SetUp() override { LaunchGame(); }
    static AutoMergeMgr& Budget() { return AutoMergeMgr::Instance(); }
    // Wall-clock seconds passing while the game runs (one frame after the clock moved).
    void Pass(double seconds) {
        host.AdvanceClock(seconds);
        host.RunFrames(1);
    }
};

}  // namespace

// Follows one budget to its end: 900 - 300 leaves 600, a rate of 2/3, and another 600 brings it to
// zero. At that point the total and the stamp are cleared too, so a later start finds no budget.
TEST_F(AutoMergeMgrTest, ABudgetRunsDownWithTheClockAndClearsItsKeysAtZero) {
    Budget().AddAutoMergeTime(900);
    EXPECT_TRUE(Budget().EnableAutoMerge());
    EXPECT_EQ(Budget().AutoMergeLeftSeconds(), 900);
    EXPECT_EQ(Budget().AutoMergeTotalSeconds(), 900);
    EXPECT_EQ(Saved("AutoMergeStartTimeStr"), GameTime().GetGameTimeFull());

    Pass(300);
    EXPECT_EQ(Budget().AutoMergeLeftSeconds(), 600);
    EXPECT_FLOAT_EQ(Budget().LeftRate(), 600.0f / 900.0f);

    Pass(600);
    EXPECT_FALSE(Budget().EnableAutoMerge());
    EXPECT_EQ(Budget().AutoMergeLeftSeconds(), 0);
    EXPECT_EQ(Budget().AutoMergeTotalSeconds(), 0);
    EXPECT_EQ(Saved("AutoMergeStartTimeStr"), "");
    EXPECT_FALSE(Budget().AutoMergeStartTime());
}

TEST_F(AutoMergeMgrTest, TheBudgetIsOnlyEvaluatedOnceASecondHasPassed) {
    Budget().AddAutoMergeTime(10);
    // After 0.9 s the frame skips the evaluation and the value stays 10. The next 0.1 s completes
    // the second and takes it to 9.
    host.AdvanceClock(0.9);
    host.RunFrames(1);
    EXPECT_EQ(Budget().AutoMergeLeftSeconds(), 10);
    host.AdvanceClock(0.1);
    host.RunFrames(1);
    EXPECT_EQ(Budget().AutoMergeLeftSeconds(), 9);
}

TEST_F(AutoMergeMgrTest, AddingTimeToARunningBudgetKeepsItsStart) {
    Budget().AddAutoMergeTime(600);
    const std::string start = Saved("AutoMergeStartTimeStr");
    Pass(480);
    ASSERT_EQ(Budget().AutoMergeLeftSeconds(), 120);
    Pass(1);
    // Time is added to the total while the stamp stays. 481 s have passed since the start, so 600
    // + 300 - 481 = 419 s are left.
    Budget().AddAutoMergeTime(300);
    EXPECT_EQ(Budget().AutoMergeLeftSeconds(), 419);
    EXPECT_EQ(Budget().AutoMergeTotalSeconds(), 900);
    EXPECT_EQ(Saved("AutoMergeStartTimeStr"), start);
    Pass(1);
    EXPECT_EQ(Budget().AutoMergeLeftSeconds(), 418);
}

TEST_F(AutoMergeMgrTest, TheBudgetSurvivesARestartAndEndsWhileTheGameIsClosed) {
    Budget().AddAutoMergeTime(900);
    host.AdvanceClock(200);
    Relaunch();
    EXPECT_TRUE(Budget().EnableAutoMerge());
    EXPECT_EQ(Budget().AutoMergeLeftSeconds(), 700);

    // Together with the first 200 s this makes 1200 s since the stamp, more than the 900 s total,
    // so the launch ends the budget and clears its keys.
    host.AdvanceClock(1000);
    Relaunch();
    EXPECT_FALSE(Budget().EnableAutoMerge());
    EXPECT_EQ(Budget().AutoMergeTotalSeconds(), 0);
    EXPECT_EQ(Saved("AutoMergeStartTimeStr"), "");
}

TEST_F(AutoMergeMgrTest, AStartTooFreshOrAheadOfTheClockLeavesTheBudgetStoppedForTheRun) {
    struct Case {
        // The stamp is either 0.5 s old or 60 s ahead at the relaunch, and both stop the budget
        // for that run. At the next start, 120 s later, the stamp is about 120 s old in the first
        // case and 120 - 60 = 60 s old in the second, leaving 780 and 840.
        double away;
        int leftAtNextStart;
    } cases[] = {{0.5, 900 - 120}, {-60.0, 900 - 60}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.away);
        // Emptying the stamp and relaunching drops the budget of the previous case; otherwise the
        // 900 s would be added to one still running.
        eng::PlayerPrefs::SetString("AutoMergeStartTimeStr", "");
        Relaunch();
        Budget().AddAutoMergeTime(900);
        const std::string start = Saved("AutoMergeStartTimeStr");
        host.AdvanceClock(c.away);
        Relaunch();
        EXPECT_FALSE(Budget().EnableAutoMerge());
        EXPECT_EQ(Budget().AutoMergeLeftSeconds(), 0);
        Pass(120);  // not evaluated for the rest of this run, and the keys stay
        EXPECT_FALSE(Budget().EnableAutoMerge());
        EXPECT_EQ(Saved("AutoMergeStartTimeStr"), start);
        EXPECT_EQ(Budget().AutoMergeTotalSeconds(), 900);
        // A later start finds the time that has passed since the stamp.
        Relaunch();
        EXPECT_TRUE(Budget().EnableAutoMerge());
        EXPECT_EQ(Budget().AutoMergeLeftSeconds(), c.leftAtNextStart);
    }
}

TEST_F(AutoMergeMgrTest, AStoppedStaleBudgetIsReplacedByNewTime) {
    Budget().AddAutoMergeTime(900);
    Relaunch();  // less than a second later: stopped for this run
    ASSERT_FALSE(Budget().EnableAutoMerge());
    // Time added to a stopped budget replaces it: the total becomes 60, not 960. A running budget
    // would have been extended instead.
    Budget().AddAutoMergeTime(60);
    EXPECT_EQ(Budget().AutoMergeTotalSeconds(), 60);
    EXPECT_EQ(Budget().AutoMergeLeftSeconds(), 60);
    Pass(61);
    EXPECT_FALSE(Budget().EnableAutoMerge());
}

TEST_F(AutoMergeMgrTest, TheFirstFreeClaimGivesFifteenMinutesAndLaterOnesThreeAfterTheCoolDown) {
    EXPECT_TRUE(Budget().EnableAddFreeMergeTime());
    Budget().OnClickFreeMergeTime();
    // The size of a claim depends on this flag, and the manager does not set it when claiming.
    // Without this line the claim at the end would again count as the first and give fifteen
    // minutes.
    UIBuyAutoMerge::SetFreeAutoMergeClicked(1);  // the buy panel records its first claim afterwards
    EXPECT_EQ(Budget().AutoMergeLeftSeconds(), 15 * 60);
    EXPECT_FALSE(Budget().EnableAddFreeMergeTime());
    EXPECT_EQ(Saved("FreeMergeStartTimeStr"), GameTime().GetGameTimeFull());

    Pass(60);
    EXPECT_EQ(Budget().FreeMergeTimeRefleshLeftSeconds(), 180 * 60 - 60);
    // With the 60 s before, 10799 of the 10800 s have passed, so one second is left and the claim
    // is still locked. The next second frees it and clears its stamp.
    Pass(180 * 60 - 61);
    EXPECT_FALSE(Budget().EnableAddFreeMergeTime());
    EXPECT_EQ(Budget().FreeMergeTimeRefleshLeftSeconds(), 1);
    Pass(1);
    EXPECT_TRUE(Budget().EnableAddFreeMergeTime());
    EXPECT_EQ(Budget().FreeMergeTimeRefleshLeftSeconds(), 0);
    EXPECT_EQ(Saved("FreeMergeStartTimeStr"), "");

    Budget().OnClickFreeMergeTime();
    // The first budget ran out long before the three-hour cool-down ended, so the 180 s come from
    // the second claim alone.
    EXPECT_EQ(Budget().AutoMergeLeftSeconds(), 3 * 60);
}

TEST_F(AutoMergeMgrTest, TheFreeClaimCoolDownCarriesOverARestart) {
    SetRemote("cfg_autoMerge_v4_2ndFreeTime_coldTime_mn", "10");
    Budget().OnClickFreeMergeTime();
    // Ten minutes are 600 s, so 240 s with the game closed leave 360. The second relaunch comes
    // exactly at the end, which already frees the claim.
    host.AdvanceClock(240);
    Relaunch();
    EXPECT_FALSE(Budget().EnableAddFreeMergeTime());
    EXPECT_EQ(Budget().FreeMergeTimeRefleshLeftSeconds(), 360);
    host.AdvanceClock(360);
    Relaunch();
    EXPECT_TRUE(Budget().EnableAddFreeMergeTime());
    EXPECT_EQ(Saved("FreeMergeStartTimeStr"), "");
}

TEST_F(AutoMergeMgrTest, UnreadableStampsEndTheBudgetAndGiveTheClaimBack) {
    eng::PlayerPrefs::SetString("AutoMergeStartTimeStr", "yesterday");
    eng::PlayerPrefs::SetInt("AutoMergeTotalSeconds", 900);
    eng::PlayerPrefs::SetString("FreeMergeStartTimeStr", "2026_2_30_0_0_0");  // no such day
    LogCapture log;
    Relaunch();
    EXPECT_FALSE(Budget().EnableAutoMerge());
    EXPECT_EQ(Budget().AutoMergeTotalSeconds(), 0);
    EXPECT_EQ(Saved("AutoMergeStartTimeStr"), "");
    EXPECT_TRUE(Budget().EnableAddFreeMergeTime());
    EXPECT_EQ(Saved("FreeMergeStartTimeStr"), "");
    // One warning for each of the two unreadable stamps.
    EXPECT_EQ(log.Lines(eng::LogLevel::Warning).size(), 2u);
}

TEST_F(AutoMergeMgrTest, TheOldStartButtonAsksForAMergeOnlyWhileOneIsPossible) {
    auto* button = eng::GameObject::Create("AutoMergeStartBtn")->AddComponent<AutoMergeStartBtn>();
    PlayBtnGuideTip::SetGuideStep(2);
    // EnableMerge has not been set yet, so this click leaves no request. The same click after it
    // is set raises the request and moves the guide from step 2 to 3.
    button->OnClick();
    EXPECT_FALSE(AutoMergeStartBtn::StartAutoMergeCar());
    button->EnableMerge = true;  // as the board of the scene would report it
    button->OnClick();
    EXPECT_TRUE(AutoMergeStartBtn::StartAutoMergeCar());
    EXPECT_EQ(PlayBtnGuideTip::GuideStep(), 3);
    // The request is static and would outlive the scene, so Init has to clear it for the next
    // level.
    AutoMergeStartBtn::Init();  // a level controller was created
    EXPECT_FALSE(AutoMergeStartBtn::StartAutoMergeCar());
}
