// The Monster event window on the fake clock: the first opening at the unlock level, the running
// days, the random rest and the reopening; a window of no days; a launch long after a window
// ended; a clock set back; saves that lost their stamps and reversed rest bounds.
#include <gtest/gtest.h>

#include "core/GameTime.h"
#include "engine/data/PlayerPrefs.h"
#include "monster/SpecialEventTimeMgr.h"
#include "park/MergeCarUpgradeMgr.h"
#include "tests/support/LogCapture.h"
#include "tests/unit/park/EconomyTestFixture.h"

namespace {

constexpr int kDay = 86400;

// Drives the event through saved keys, remote values and the fake clock, with shortcuts for
// reading its state and forcing an evaluation.
class SpecialEventTime : public EconomyTest {
protected:
    // The remote values go in before the launch, so the event already starts with unlock level 13
    // and a window of three days.
    void SetUp() override {
        remote->SetActiveValue("cfg_monster_unlockLevel", "13");
        remote->SetActiveValue("cfg_monster_endDays", "3");
        LaunchGame();
    }
    static SpecialEventTimeMgr& Event() { return SpecialEventTimeMgr::Instance(); }
    static int State() { return Event().MonsterTruckEventState(); }
    static std::string Saved(const char* key) { return eng::PlayerPrefs::GetString(key, "<none>"); }
    static void ReachLevel(int lv) { MergeCarUpgradeMgr::Instance().SetMergedOutCarMaxLv(lv); }
    // Evaluates directly instead of waiting for frames. Zero seconds means "evaluate now", and a
    // negative value sets the clock back.
    void Pass(double seconds) {
        host.AdvanceClock(seconds);
        Event().UpdateMonsterTruckEventTime();
    }
};

}  // namespace

TEST_F(SpecialEventTime, OpensAtTheUnlockLevelRunsItsDaysRestsAtRandomAndReopens) {
    ReachLevel(12);
    // Five days is longer than a whole window, so this shows that time alone opens nothing below
    // the unlock level.
    Pass(5 * kDay);
    EXPECT_EQ(State(), SpecialEventTimeMgr::NotStarted);
    EXPECT_EQ(Event().MonsterTruckEventRecoverSpace(), 172800) << "the saved rest before any rest";

    ReachLevel(13);
    Pass(0);
    EXPECT_EQ(State(), SpecialEventTimeMgr::Running);
    EXPECT_EQ(Event().MonsterTruckEventTimeTip, 3 * kDay) << "full time left in the opening evaluation";
    EXPECT_FLOAT_EQ(Event().MonsterTruckEventTimeRate, 1.0f);
    EXPECT_EQ(Saved("MonsterTruckEventPlayStartTime"), GameTime().GetGameTimeFull());

    // The elapsed 86400.5 s count as 86400, which leaves 259200 - 86400 = 172800 s, exactly two
    // days, and a rate of 172800 / 259200 = 2/3.
    Pass(kDay + 0.5);
    EXPECT_EQ(Event().MonsterTruckEventTimeTip, 2 * kDay) << "whole seconds, the fraction dropped";
    EXPECT_NEAR(Event().MonsterTruckEventTimeRate, 2.0f / 3.0f, 1e-6);

    // Three days and half a second have now passed since the opening, so this evaluation closes
    // the window, clears its start stamp and stamps the start of the rest.
    Pass(2 * kDay);
    EXPECT_EQ(State(), SpecialEventTimeMgr::Resting);
    EXPECT_EQ(Event().MonsterTruckEventTimeTip, 0);
    EXPECT_EQ(Event().MonsterTruckEventTimeRate, 0.0f);
    EXPECT_EQ(Saved("MonsterTruckEventPlayStartTime"), "");
    EXPECT_EQ(Saved("MonsterTruckEventRecoverStartTime"), GameTime().GetGameTimeFull());
    // The rest is drawn at random, so only its range can be checked: at least 86400 s and less
    // than 172800 s. The drawn value then drives the steps below.
    const int rest = Event().MonsterTruckEventRecoverSpace();
    EXPECT_GE(rest, kDay);
    EXPECT_LT(rest, 2 * kDay);

    // One second short of the drawn rest keeps the event resting; the second after it reopens the
    // window, so the end of the rest is inclusive.
    Pass(rest - 1);
    EXPECT_EQ(State(), SpecialEventTimeMgr::Resting);
    Pass(1);
    EXPECT_EQ(State(), SpecialEventTimeMgr::Running);
    EXPECT_EQ(Event().MonsterTruckEventTimeTip, 3 * kDay);
    EXPECT_EQ(Saved("MonsterTruckEventRecoverStartTime"), "");
}

TEST_F(SpecialEventTime, AWindowOfNoDaysClosesInTheEvaluationThatOpensIt) {
    remote->SetActiveValue("cfg_monster_endDays", "0");
    ReachLevel(20);
    // A single evaluation goes from not started through running to resting, since zero days have
    // already run out when the window opens.
    Pass(0);
    EXPECT_EQ(State(), SpecialEventTimeMgr::Resting);
    EXPECT_EQ(Saved("MonsterTruckEventRecoverStartTime"), GameTime().GetGameTimeFull());
}

TEST_F(SpecialEventTime, ARaisedUnlockLevelFreezesTheWindowUntilItIsReachedAgain) {
    ReachLevel(13);
    Pass(0);
    remote->SetActiveValue("cfg_monster_unlockLevel", "20");
    // Below the raised level the evaluation changes neither the state nor the displayed time,
    // which stays at the three days from the opening although ten have passed.
    Pass(10 * kDay);
    EXPECT_EQ(State(), SpecialEventTimeMgr::Running);
    EXPECT_EQ(Event().MonsterTruckEventTimeTip, 3 * kDay);
    ReachLevel(20);
    // The start stamp was kept during the freeze, so the first evaluation at level 20 finds ten
    // days elapsed against a window of three and closes it.
    Pass(0);
    EXPECT_EQ(State(), SpecialEventTimeMgr::Resting) << "the wall-clock schedule kept running";
}

TEST_F(SpecialEventTime, ALaunchLongAfterAWindowEndedOnlyClosesItAndCountsTheRestFromThen) {
    ReachLevel(13);
    Pass(0);
    // Forty days cover the window and even the longest rest, yet the launch takes one step only:
    // it closes the window and stamps the rest with the present time, not with the time the window
    // ended.
    host.AdvanceClock(40 * kDay);
    Relaunch();
    EXPECT_EQ(State(), SpecialEventTimeMgr::Resting);
    EXPECT_EQ(Saved("MonsterTruckEventRecoverStartTime"), GameTime().GetGameTimeFull());
    Pass(Event().MonsterTruckEventRecoverSpace() - 1);
    EXPECT_EQ(State(), SpecialEventTimeMgr::Resting);
}

TEST_F(SpecialEventTime, IsEvaluatedEveryPointEightFiveSecondsOfFrameTime) {
    ReachLevel(13);
    // Waiting for the opening also lines the test up with the evaluation timer, because the state
    // changes in an evaluation and the next one is a full interval away.
    ASSERT_TRUE(host.RunUntil([] { return State() == SpecialEventTimeMgr::Running; }, 70));
    const int opened = Event().MonsterTruckEventTimeTip;
    host.AdvanceClock(100);
    host.RunFrames(30);  // 0.43 s
    EXPECT_EQ(Event().MonsterTruckEventTimeTip, opened);
    // Thirty frames are 0.43 s, so these bring the total to 61 frames or about 0.87 s, just past
    // 0.85 s. Only then does the clock jump of 100 s reach the displayed time.
    host.RunFrames(31);
    EXPECT_LT(Event().MonsterTruckEventTimeTip, opened);
}

TEST_F(SpecialEventTime, AClockSetBackShowsMoreThanTheWholeWindowAndClosesNothing) {
    ReachLevel(13);
    Pass(0);
    // Elapsed time becomes minus one day, so the time left is 3 + 1 = 4 days and the rate 4/3.
    // Neither is clamped to the window.
    Pass(-kDay);
    EXPECT_EQ(State(), SpecialEventTimeMgr::Running);
    EXPECT_EQ(Event().MonsterTruckEventTimeTip, 4 * kDay);
    EXPECT_GT(Event().MonsterTruckEventTimeRate, 1.0f);
}

TEST_F(SpecialEventTime, ASavedPhaseWithoutAReadableStampStartsAgainFromNowWithOneLine) {
    struct Case {
        int state;
        const char* key;
        const char* text;
    };
    // State 1 is paired with the play stamp and state 0 with the rest stamp. Each is tried both
    // empty and with text that is no valid time.
    for (const Case c : {Case{1, "MonsterTruckEventPlayStartTime", ""},
                         Case{1, "MonsterTruckEventPlayStartTime", "2026_13_40"},
                         Case{0, "MonsterTruckEventRecoverStartTime", ""},
                         Case{0, "MonsterTruckEventRecoverStartTime", "yesterday"}}) {
        SCOPED_TRACE(std::string(c.key) + " = \"" + c.text + "\"");
        eng::PlayerPrefs::SetInt("MonsterTruckEventState", c.state);
        // Only the stamp of the saved phase gets the bad text; the other one is emptied so that
        // nothing from the previous case remains.
        eng::PlayerPrefs::SetString("MonsterTruckEventPlayStartTime", c.state == 1 ? c.text : "");
        eng::PlayerPrefs::SetString("MonsterTruckEventRecoverStartTime", c.state == 0 ? c.text : "");
        ReachLevel(13);
        LogCapture log;
        // Init reads the saves again without a relaunch. It must keep the phase, replace the stamp
        // with the present time and log exactly one warning.
        Event().Init();
        EXPECT_EQ(Saved(c.key), GameTime().GetGameTimeFull());
        EXPECT_EQ(State(), c.state);
        EXPECT_EQ(log.Lines(eng::LogLevel::Warning).size(), 1u);
        if (c.state == 1) {
            EXPECT_EQ(Event().MonsterTruckEventTimeTip, 3 * kDay);
        }
    }
}

TEST_F(SpecialEventTime, ReversedRestBoundsStillDrawBetweenThem) {
    remote->SetActiveValue("cfg_event_recoverHours_min", "48");
    remote->SetActiveValue("cfg_event_recoverHours_max", "24");
    // The draw is random, so it is repeated to make a value outside the range more likely to show.
    // Bounds of 48 and 24 hours must still give 24 hours or more and less than 48.
    for (int i = 0; i < 20; ++i) {
        Event().ResetRecoverSpace();
        EXPECT_GE(Event().MonsterTruckEventRecoverSpace(), kDay);
        EXPECT_LT(Event().MonsterTruckEventRecoverSpace(), 2 * kDay);
    }
}

TEST_F(SpecialEventTime, AStartTimeFromTheFutureIsOneLineAndTheWindowRunsOn) {
    ReachLevel(13);
    Pass(0);
    // A stamp one day ahead gives an elapsed time of minus one day, hence four days left. The
    // stamp is readable, so the window is kept and only a warning is logged.
    eng::PlayerPrefs::SetString("MonsterTruckEventPlayStartTime", GameTime().AddSecond(kDay).GetGameTimeFull());
    LogCapture log;
    Event().Init();
    EXPECT_EQ(log.Lines(eng::LogLevel::Warning).size(), 1u);
    EXPECT_EQ(State(), SpecialEventTimeMgr::Running);
    EXPECT_EQ(Event().MonsterTruckEventTimeTip, 4 * kDay);
}
