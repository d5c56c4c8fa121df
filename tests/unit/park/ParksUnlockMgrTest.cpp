/*
 * Drives the timer that opens the park's locked slots one after another: a slot waits in Lock,
 * StartUnlock puts it in OnCountdown, and when its time has run out it opens and the timer moves
 * to the next locked slot. The timer and MergeInfoMgr share the slots, so a slot can also open
 * behind the timer's back, and the tests check that the timer catches up. Time moves only through
 * the host's clock, and a frame has to run before the game's timer notices it. Relaunch checks
 * what survives in the saved keys.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "park/ParksUnlockMgr.h"
#include "tests/support/LogCapture.h"
#include "tests/unit/park/EconomyTestFixture.h"

namespace {

class ParksUnlockMgrTest : public EconomyTest {
protected:
    void SetUp() override { LaunchGame(); }
    // The store's unlock hook counts the unlockPlace missions; wrapped so the test sees them.
    void OnParkLoaded() override {
        // Runs again on a relaunch, where the park is new and its hook has to be wrapped afresh;
        // the count restarts with it.
        unlocks = 0;
        auto& hook = MergeInfoMgr::Instance().Hooks().onParkUnlocked;
        hook = [this, old = hook] {
            ++unlocks;
            if (old) old();
        };
    }
    static ParksUnlockMgr& Timer() { return ParksUnlockMgr::Instance(); }
    // The slot has to be one the park has, as the looked-up record is read without a check.
    static bool Unlocked(int slot) {
        return MergeInfoMgr::Instance().GetParkUnitInfo("Park_" + std::to_string(slot))->Unlocked;
    }
    // Moves the clock first and then runs one frame, so the tick sees the new time. Pass(0) just
    // runs a tick, and a negative value sets the clock back.
    void Pass(double seconds) {
        host.AdvanceClock(seconds);
        host.RunFrames(1);
    }
    static int UnlockSounds() {
        std::vector<std::string> s = Sounds();
        return static_cast<int>(std::count(s.begin(), s.end(), "unlockpark"));
    }
    int unlocks = 0;
};

}  // namespace

// The first 16 slots are open at the start, so Park_17 is the first to wait, for 300 s.
TEST_F(ParksUnlockMgrTest, TheFirstLockedSlotWaitsForItsStartThenCountsDownAndOpens) {
    EXPECT_EQ(Timer().LockingParkId(), "Park_17");
    EXPECT_EQ(Timer().LockingParkState(), LockingParkState::Lock);
    EXPECT_EQ(Timer().WaitingUnlockTime(), 300);
    EXPECT_EQ(Timer().UnlockTimeTip(), "05:00");
    Pass(600);  // nothing runs before the player starts it
    EXPECT_EQ(Timer().UnlockTimeTip(), "05:00");

    Timer().StartUnlock();
    EXPECT_EQ(Timer().LockingParkState(), LockingParkState::OnCountdown);
    EXPECT_EQ(Saved("ParkUnlockStartTime"), GameTime().GetGameTimeFull());
    // 300 - 100 = 200 s left, shown as 3 minutes 20 seconds.
    Pass(100);
    EXPECT_EQ(Timer().UnlockLeftTime(), 200);
    EXPECT_EQ(Timer().UnlockTimeTip(), "03:20");
    Pass(200);  // exactly 0 left: not yet
    EXPECT_EQ(Timer().UnlockLeftTime(), 0);
    EXPECT_FALSE(Unlocked(17));

    // The tick opens the slot when the time left falls below 0, here at -1.
    Pass(1);
    EXPECT_TRUE(Unlocked(17));
    EXPECT_EQ(unlocks, 1);
    EXPECT_EQ(UnlockSounds(), 1);
    EXPECT_EQ(Timer().LockingParkId(), "Park_18");
    EXPECT_EQ(Timer().LockingParkState(), LockingParkState::Lock);
    EXPECT_EQ(Timer().UnlockTimeTip(), "10:00");
    // The old start is wiped, otherwise Park_18 would count from the moment Park_17 was started.
    EXPECT_EQ(Saved("ParkUnlockStartTime"), "");
    EXPECT_EQ(Saved("CurrentLockParkId"), "Park_18");
}

TEST_F(ParksUnlockMgrTest, ACountdownCarriesOverARestartAndOneThatEndedOpensQuietlyAtTheNext) {
    Timer().StartUnlock();
    // The clock moves without a frame, so these 200 s pass while the game is closed: 300 - 200 =
    // 100 s are left.
    host.AdvanceClock(200);
    Relaunch();
    EXPECT_EQ(Timer().LockingParkState(), LockingParkState::OnCountdown);
    EXPECT_EQ(Timer().UnlockLeftTime(), 100);
    EXPECT_EQ(Timer().UnlockTimeTip(), "01:40");

    // At the restore, 0 left is enough.
    host.AdvanceClock(100);
    Relaunch();
    EXPECT_TRUE(Unlocked(17));
    // The count is zeroed while the park loads, so a 1 here means the restore opened the slot
    // after that and went through the hook.
    EXPECT_EQ(unlocks, 1);
    host.RunFrames(1);
    EXPECT_EQ(UnlockSounds(), 0);
    EXPECT_EQ(Timer().LockingParkId(), "Park_18");
    EXPECT_EQ(Timer().LockingParkState(), LockingParkState::Lock);
    EXPECT_EQ(Timer().UnlockTimeTip(), "10:00");
}

// Skipped seconds are kept apart from the start time and taken off as well: 300 - 10 - 200 = 90.
TEST_F(ParksUnlockMgrTest, SkippedSecondsShortenTheCountdownAndEndWithIt) {
    Timer().StartUnlock();
    Pass(10);
    Timer().SkipTime(200);
    Pass(0);
    EXPECT_EQ(Timer().UnlockLeftTime(), 90);
    Relaunch();
    EXPECT_EQ(Timer().UnlockLeftTime(), 90);  // saved with the countdown
    // Skips add up to 1100 s, far more than the 300 needed. The surplus is dropped with the
    // countdown and does not shorten Park_18's wait.
    Timer().SkipTime(900);
    Pass(0);
    EXPECT_TRUE(Unlocked(17));
    EXPECT_EQ(Timer().ParkUnlockSkipTime(), 0);
    EXPECT_EQ(Timer().LockingParkId(), "Park_18");
}

// The elapsed time may be negative and is not cut off at 0: 300 + 120 = 420 s left.
TEST_F(ParksUnlockMgrTest, ADeviceClockSetBackLeavesMoreTimeLeft) {
    Timer().StartUnlock();
    Pass(-120);
    EXPECT_EQ(Timer().UnlockLeftTime(), 420);
    EXPECT_FALSE(Unlocked(17));
}

TEST_F(ParksUnlockMgrTest, ASlotOpenedByANewCarLevelMovesTheTimerOnAndCountsOnce) {
    struct Case {
        bool counting;
        bool restart;  // opened while the game was closing, found by the next start's restore
    } cases[] = {{true, false}, {false, false}, {true, true}};
    // Each case opens one slot, so the three cases work on Park_17, Park_18 and Park_19 in turn.
    int slot = 17;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.counting << c.restart);
        ASSERT_EQ(Timer().LockingParkId(), "Park_" + std::to_string(slot));
        // Leaves both a start time and skipped seconds behind, which must be gone once the slot is
        // open.
        if (c.counting) {
            Timer().StartUnlock();
            Pass(30);
            Timer().SkipTime(60);
        }
        unlocks = 0;
        MergeInfoMgr::Instance().UnlockNewPark(16);  // "cfg_initParkingPlace": level 16 opens a slot
        EXPECT_TRUE(Unlocked(slot));
        // No frame runs between the opening and the relaunch, so the timer has not yet seen the
        // open slot.
        if (c.restart) Relaunch();
        Pass(0);
        ++slot;
        EXPECT_EQ(Timer().LockingParkId(), "Park_" + std::to_string(slot));
        EXPECT_EQ(Timer().LockingParkState(), LockingParkState::Lock);
        EXPECT_EQ(Timer().UnlockLeftTime(), 0);
        EXPECT_EQ(Saved("ParkUnlockStartTime"), "");
        EXPECT_EQ(Timer().ParkUnlockSkipTime(), 0);
        // The next slot waits its own time, and the open one is never counted again.
        Pass(3600);
        EXPECT_FALSE(Unlocked(slot));
        // After a relaunch the opening was already counted in the earlier run, so a 1 would mean
        // the restore counted it a second time.
        EXPECT_EQ(unlocks, c.restart ? 0 : 1);  // a relaunch counts afresh
    }
}

TEST_F(ParksUnlockMgrTest, FinishingOrStartingASlotThatIsOpenAlreadyWorksOnTheNextLockedOne) {
    Timer().StartUnlock();
    MergeInfoMgr::Instance().UnlockPark("Park_17");  // the video panel opens the slot directly
    // Drops whatever the direct opening counted, so the 1 below belongs to UnlockNowInLock.
    unlocks = 0;
    Timer().UnlockNowInLock();  // in the same frame, before the tick saw it
    EXPECT_TRUE(Unlocked(18));
    EXPECT_EQ(unlocks, 1);
    EXPECT_EQ(Timer().LockingParkId(), "Park_19");

    // The same holds for StartUnlock: it steps over the open Park_19 and starts Park_20.
    MergeInfoMgr::Instance().UnlockPark("Park_19");
    Timer().StartUnlock();
    EXPECT_EQ(Timer().LockingParkId(), "Park_20");
    EXPECT_EQ(Timer().LockingParkState(), LockingParkState::OnCountdown);
}

TEST_F(ParksUnlockMgrTest, OpeningTheLastSlotEndsTheTimerForGood) {
    for (int slot = 17; slot < 33; ++slot)
        MergeInfoMgr::Instance().UnlockPark("Park_" + std::to_string(slot));
    // A single tick carries the timer past all 16 slots opened above, to the last one.
    Pass(0);
    ASSERT_EQ(Timer().LockingParkId(), "Park_33");
    Timer().UnlockNowInLock();
    EXPECT_TRUE(Timer().AllParkUnlocked());
    EXPECT_EQ(Saved("CurrentLockParkId"), "");
    EXPECT_EQ(Timer().WaitingUnlockTime(), 0);
    // With no slot left, both calls change nothing and the state stays Lock.
    Timer().StartUnlock();
    Timer().UnlockNowInLock();
    EXPECT_EQ(Timer().LockingParkState(), LockingParkState::Lock);

    Relaunch();
    EXPECT_TRUE(Timer().AllParkUnlocked());
    EXPECT_EQ(Timer().UnlockTimeTip(), "");
    EXPECT_EQ(Timer().CurrentParkPositionInUI(), eng::Vector3());
}

TEST_F(ParksUnlockMgrTest, UnlockingEveryParkTellsTheTimer) {
    Timer().StartUnlock();
    // No frame runs after this, so the timer is told directly and does not wait for its tick.
    MergeInfoMgr::Instance().UnlockAllParks();
    EXPECT_TRUE(Timer().AllParkUnlocked());
    EXPECT_FALSE(Timer().StartTime());
    EXPECT_EQ(Saved("ParkUnlockStartTime"), "");
    EXPECT_EQ(Timer().UnlockTimeTip(), "");
}

TEST_F(ParksUnlockMgrTest, DamagedSavedStateRestartsFromTheFirstLockedSlot) {
    struct Case {
        const char* slot;
        const char* start;
        int warnings;
    } cases[] = {
        {"Park_99", "", 1},                // a slot the park does not have
        {"Park_17", "not a time", 1},      // a start that cannot be read: waits to be started again
        {"Park_17", "2026_3_2_9_0_0", 0},  // a plain earlier start: it ended, the slot opens
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slot);
        // Clearing the park and the first-car mark lays the slots out afresh, so each case starts
        // with Park_17 locked.
        eng::PlayerPrefs::SetString("ParkInfomation", "");
        eng::PlayerPrefs::SetInt("InitedFirstCar", 0);
        eng::PlayerPrefs::SetString("CurrentLockParkId", c.slot);
        eng::PlayerPrefs::SetString("ParkUnlockStartTime", c.start);
        // Made before the relaunch, as the warnings come from reading the saved state.
        LogCapture log;
        Relaunch();
        const bool ended = std::string(c.start) == "2026_3_2_9_0_0";
        EXPECT_EQ(Timer().LockingParkId(), ended ? "Park_18" : "Park_17");
        EXPECT_EQ(Timer().LockingParkState(), LockingParkState::Lock);
        EXPECT_EQ(Saved("ParkUnlockStartTime"), "");
        EXPECT_EQ(static_cast<int>(log.Lines(eng::LogLevel::Warning).size()), c.warnings);
    }
}

TEST_F(ParksUnlockMgrTest, ASlotWithoutATableRowOpensOnceItsCountdownStarts) {
    // A twin of the timer over the same park, reading a table the build does not have.
    ParkUnlockTimerHooks hooks;
    hooks.store = []() -> ParkStore& { return MergeInfoMgr::Instance(); };
    LogCapture log;
    // Its own prefix keeps the twin's saved state apart from the game timer's, though both work on
    // the same slots.
    ParkUnlockTimer twin({"Test_", "Data/NoSuchTable"}, hooks);
    twin.Init();
    EXPECT_EQ(twin.WaitingUnlockTime(), 0);
    EXPECT_EQ(twin.LockingParkId(), "Park_17");
    EXPECT_EQ(Saved("Test_CurrentLockParkId"), "Park_17");
    EXPECT_GE(log.Lines().size(), 2u);  // the missing table and the missing row
    // A waiting time of 0 does not open the slot by itself; it still has to be started. One second
    // later 0 - 1 is below 0 and it opens.
    twin.StartUnlock();
    host.AdvanceClock(1);
    // Called by hand, since no frame is run here.
    twin.UpdateTime();
    EXPECT_TRUE(Unlocked(17));
    EXPECT_EQ(twin.LockingParkId(), "Park_18");
}
