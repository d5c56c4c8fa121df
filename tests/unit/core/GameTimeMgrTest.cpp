/*
 * Checks the texts made from a count of seconds and the counters that move when the game is
 * launched. The format tests send a table of counts through one helper that compares every
 * formatter with its expected text. The launch tests run on a fake clock and drop all singletons
 * before each login, so only stored preferences carry over from one launch to the next. Delayed
 * reports are caught in a list instead of being waited for; the list is emptied at each launch, so
 * its size describes the latest one alone.
 */
#include "core/GameTimeMgr.h"

#include <climits>

#include "core/GameTime.h"
#include "core/PlayerPrefsManager.h"
#include "tests/unit/core/CoreTestFixture.h"

using eng::Clock;
using eng::DateTime;

namespace {

// One count of seconds with the text each formatter must give for it. The rows are filled by
// position, so a field moved or inserted here shifts the expected texts of the whole table.
struct FormatRow {
    int seconds;
    // The hour part appears only from 3600 seconds on: 3599 gives "59:59" and 3600 gives
    // "01:00:00".
    const char* hour;       // SecondsToHour
    // Minutes are never carried into hours, so 3725 seconds read "62:05".
    const char* minute;     // SecondToMinute
    const char* minuteDot;  // SecondToMinuteWithDot
    const char* hourDot;    // SecondsToHourWithDot
    // Whole days and the hours left over, without padding; the rest is dropped, so 90061 seconds
    // give "1d. 1h".
    const char* day;        // SecondToDay
    const char* dayDot;     // SecondToDayWithDot
    const char* dayFull;    // SecondsToDayFull
    const char* hoursHM;    // SecondsToHoursHM
    const char* hoursFull;  // SecondsToHoursFull
};

// The counts sit in pairs around the points where a text changes shape: 599 and 600 for the second
// minute digit, 3599 and 3600 for the first hour, 35999 and 36000 for the second hour digit. The
// zero row has to stay first, because the test for negative counts uses it as its expected result.
const FormatRow kFormats[] = {
    {0, "00:00", "00:00", "00m. 00s", "00h. 00m. 00s.", "0d. 0h", "0d. 0h.", "00d.  00h  00m  00s",
     "  00h  00m", "  00h  00m  00s"},
    {59, "00:59", "00:59", "00m. 59s", "00h. 00m. 59s.", "0d. 0h", "0d. 0h.", "00d.  00h  00m  59s",
     "  00h  00m", "  00h  00m  59s"},
    {599, "09:59", "09:59", "09m. 59s", "00h. 09m. 59s.", "0d. 0h", "0d. 0h.", "00d.  00h  09m  59s",
     "  00h  09m", "  00h  09m  59s"},
    {600, "10:00", "10:00", "10m. 00s", "00h. 10m. 00s.", "0d. 0h", "0d. 0h.", "00d.  00h  10m  00s",
     "  00h  10m", "  00h  10m  00s"},
    {3599, "59:59", "59:59", "59m. 59s", "00h. 59m. 59s.", "0d. 0h", "0d. 0h.", "00d.  00h  59m  59s",
     "  00h  59m", "  00h  59m  59s"},
    {3600, "01:00:00", "60:00", "60m. 00s", "01h. 00m. 00s.", "0d. 1h", "0d. 1h.", "00d.  01h  00m  00s",
     "  01h  00m", "  01h  00m  00s"},
    {3725, "01:02:05", "62:05", "62m. 05s", "01h. 02m. 05s.", "0d. 1h", "0d. 1h.", "00d.  01h  02m  05s",
     "  01h  02m", "  01h  02m  05s"},
    {35999, "09:59:59", "599:59", "599m. 59s", "09h. 59m. 59s.", "0d. 9h", "0d. 9h.", "00d.  09h  59m  59s",
     "  09h  59m", "  09h  59m  59s"},
    {36000, "10:00:00", "600:00", "600m. 00s", "10h. 00m. 00s.", "0d. 10h", "0d. 10h.", "00d.  10h  00m  00s",
     "  10h  00m", "  10h  00m  00s"},
    // 1 day 1 hour 1 minute 1 second: the hour formats do not wrap at 24 h.
    {90061, "25:01:01", "1501:01", "1501m. 01s", "25h. 01m. 01s.", "1d. 1h", "1d. 1h.", "01d.  01h  01m  01s",
     "  25h  01m", "  25h  01m  01s"},
    // 11 days 13 hours 46 minutes 40 seconds.
    {1000000, "277:46:40", "16666:40", "16666m. 40s", "277h. 46m. 40s.", "11d. 13h", "11d. 13h.",
     "11d.  13h  46m  40s", "  277h  46m", "  277h  46m  40s"},
};

// The count is passed apart from the row so that a count can be checked against the texts of
// another one, as the negative counts are against the zero row.
void ExpectFormats(int seconds, const FormatRow& row) {
    EXPECT_EQ(GameTimeMgr::SecondsToHour(seconds), row.hour);
    EXPECT_EQ(GameTimeMgr::SecondToMinute(seconds), row.minute);
    EXPECT_EQ(GameTimeMgr::SecondToMinuteWithDot(seconds), row.minuteDot);
    EXPECT_EQ(GameTimeMgr::SecondsToHourWithDot(seconds), row.hourDot);
    EXPECT_EQ(GameTimeMgr::SecondToDay(seconds), row.day);
    EXPECT_EQ(GameTimeMgr::SecondToDayWithDot(seconds), row.dayDot);
    EXPECT_EQ(GameTimeMgr::SecondsToDayFull(seconds), row.dayFull);
    EXPECT_EQ(GameTimeMgr::SecondsToHoursHM(seconds), row.hoursHM);
    EXPECT_EQ(GameTimeMgr::SecondsToHoursFull(seconds), row.hoursFull);
}

}  // namespace

TEST(GameTimeMgrFormat, EveryFormatterAtItsBoundaries) {
    for (const auto& row : kFormats) {
        // The helper's checks fail on the same source lines for every row, so the trace is what
        // tells which count was wrong.
        SCOPED_TRACE(row.seconds);
        ExpectFormats(row.seconds, row);
    }
}

TEST(GameTimeMgrFormat, NegativeCountsShowAsZero) {
    // INT_MIN has no positive counterpart in an int, so a formatter that flipped the sign instead
    // of stopping at zero would overflow on it.
    for (int seconds : {-1, -3725, INT_MIN}) {
        SCOPED_TRACE(seconds);
        ExpectFormats(seconds, kFormats[0]);
    }
}

TEST(GameTimeMgrFormat, TwoDigitsOnlyBelowTen) {
    EXPECT_EQ(GameTimeMgr::IntToStringFormat(0), "00");
    EXPECT_EQ(GameTimeMgr::IntToStringFormat(9), "09");
    EXPECT_EQ(GameTimeMgr::IntToStringFormat(10), "10");
    // Longer numbers are neither cut nor wrapped, in keeping with the 277 hours in the table
    // above.
    EXPECT_EQ(GameTimeMgr::IntToStringFormat(123), "123");
}

// Launches of the game: the login counters and the reports they schedule.
class LoginGameTest : public CoreTest {
protected:
    // The clock is set after the base fixture, so nothing done there can replace the launch time.
    // Tests that need another start set the clock again.
    void SetUp() override {
        CoreTest::SetUp();
        Clock::SetFake(kFirstLaunch);
    }

    // One launch: a fresh process reads only the store.
    void Launch() {
        // The reset comes first, so that the manager fetched below is a new one and the hook is
        // installed on it. The hook in turn must be in place before LoginGame, which schedules its
        // reports through it.
        eng::Singletons::ResetAll();
        delays.clear();
        GameTimeMgr::Instance().SetDelayedCall([this](float seconds, std::function<void()> call) {
            delays.push_back({seconds, std::move(call)});
        });
        GameTimeMgr::Instance().LoginGame();
    }

    // Each launch makes a new manager, so it is looked up every time.
    static PlayerPrefsManager& Prefs() { return PlayerPrefsManager::Instance(); }
    // Delay in seconds and the call itself, for each report scheduled by the latest launch.
    std::vector<std::pair<float, std::function<void()>>> delays;
    // Month, day, hour and minute are single digits, so the expected stamps also show that no
    // leading zeros are written.
    static constexpr DateTime kFirstLaunch{2026, 3, 7, 9, 5, 0};

    // A wrong count leaves this helper at once but not the test that called it, because a fatal
    // check only returns from its own function.
    void ExpectReportsAfterThreeSeconds(size_t count) {
        ASSERT_EQ(delays.size(), count);
        for (auto& [seconds, call] : delays) {
            EXPECT_FLOAT_EQ(seconds, 3.0f);
            call();  // runs without effect while the analytics layer is not there
        }
    }
};

TEST_F(LoginGameTest, FirstLaunchCountsOneDayOneLaunchAndStartsTheReturnPeriod) {
    Launch();
    EXPECT_EQ(Prefs().LoginDays(), 1);
    EXPECT_EQ(Prefs().LoginTimes(), 1);
    EXPECT_EQ(Prefs().LastLoginDay(), "2026_3_7");
    EXPECT_EQ(Prefs().LastLoginBefore24Hours(), "2026_3_7_9_5_0");
    EXPECT_EQ(Prefs().LoginDays24Hours(), 0);
    ExpectReportsAfterThreeSeconds(2);  // retention day, login
}

TEST_F(LoginGameTest, SecondLaunchOnTheSameDayOnlyCountsTheLaunch) {
    Launch();
    // Five hours on it is 14:05 on the same date, so neither a new day nor a full 24 hours has
    // come.
    Clock::Advance(5 * 3600);
    Launch();
    EXPECT_EQ(Prefs().LoginDays(), 1);
    EXPECT_EQ(Prefs().LoginTimes(), 2);
    EXPECT_EQ(Prefs().LastLoginBefore24Hours(), "2026_3_7_9_5_0");
    EXPECT_EQ(Prefs().LoginDays24Hours(), 0);
    ExpectReportsAfterThreeSeconds(1);  // login
}

TEST_F(LoginGameTest, MidnightStartsANewLoginDayButNotAReturn) {
    // Two minutes later it is 00:01 on 8 March. The login day follows the calendar date, while the
    // return follows elapsed time, so only the first one moves.
    Clock::SetFake({2026, 3, 7, 23, 59, 0});
    Launch();
    Clock::Advance(120);
    Launch();
    EXPECT_EQ(Prefs().LoginDays(), 2);
    EXPECT_EQ(Prefs().LastLoginDay(), "2026_3_8");
    EXPECT_EQ(Prefs().LoginDays24Hours(), 0);
    ExpectReportsAfterThreeSeconds(2);
}

TEST_F(LoginGameTest, ReturnCountsOnlyAfterAFullDaySinceThePeriodStart) {
    Launch();
    Clock::Advance(12 * 3600);  // 21:05 the same day
    Launch();
    // It is now 09:04:59.5 on 8 March, a new date, so this launch already counts the login day
    // although the return is still half a second away.
    Clock::Advance(12 * 3600 - 0.5);  // 86399.5 s after the period start: the fraction is dropped
    Launch();
    EXPECT_EQ(Prefs().LoginDays24Hours(), 0);
    EXPECT_EQ(Prefs().LastLoginBefore24Hours(), "2026_3_7_9_5_0");

    Clock::Advance(0.5);  // exactly 86400 s
    Launch();
    EXPECT_EQ(Prefs().LoginDays24Hours(), 1);
    // A counted return moves the period start to the current launch, so the next return is
    // measured from here.
    EXPECT_EQ(Prefs().LastLoginBefore24Hours(), "2026_3_8_9_5_0");
    EXPECT_EQ(Prefs().LoginTimes(), 4);
    ExpectReportsAfterThreeSeconds(2);  // 24-hour return, login: the launch before counted the day
}

TEST_F(LoginGameTest, NewDayThatIsAlsoAReturnSchedulesThreeReports) {
    Launch();
    // Two days pass without a launch, yet each counter rises by one only: skipped days are not
    // made up for.
    Clock::Advance(2 * 86400);
    Launch();
    EXPECT_EQ(Prefs().LoginDays(), 2);
    EXPECT_EQ(Prefs().LoginDays24Hours(), 1);
    ExpectReportsAfterThreeSeconds(3);  // retention day, 24-hour return, login
}

TEST_F(LoginGameTest, DamagedPeriodStartRestartsThePeriodNow) {
    Launch();
    Clock::Advance(3 * 86400);
    // 31 February is no date. The text goes into the store, so it outlives the reset in the next
    // launch, where it reads as the current time and leaves no elapsed time to count. An intact
    // start three days back would have counted a return.
    Prefs().SetLastLoginBefore24Hours("2026_2_31_0_0_0");
    Launch();
    EXPECT_EQ(Prefs().LoginDays24Hours(), 0);
    EXPECT_EQ(Prefs().LastLoginBefore24Hours(), "2026_3_10_9_5_0");
    // The replaced start was saved, so exactly one day after it the return counts again.
    Clock::Advance(86400);
    Launch();
    EXPECT_EQ(Prefs().LoginDays24Hours(), 1);
}
