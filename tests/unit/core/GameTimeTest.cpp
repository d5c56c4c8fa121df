/*
 * Checks a time value that is saved as numbers joined by underscores and read back from the split
 * parts. Parsing either succeeds or reports nothing, and the constructor turns that failure into
 * the current time, which the tests pin with a fake clock. The remaining tests cover the sign and
 * rounding of differences, carries when seconds are added, and comparison by date alone or by
 * every part.
 */
#include "core/GameTime.h"

#include "tests/unit/core/CoreTestFixture.h"

using eng::Clock;
using eng::DateTime;

using GameTimeTest = CoreTest;

TEST_F(GameTimeTest, WritesBothTextFormsWithoutLeadingZeros) {
    GameTime t(DateTime{2026, 3, 7, 9, 5, 0});
    EXPECT_EQ(t.GetGameTimeFull(), "2026_3_7_9_5_0");
    EXPECT_EQ(t.GetGameTimeWithDay(), "2026_3_7");
    // Splitting and parsing the written text must give the same time back, since this is the form
    // in which stamps are saved.
    GameTime back(GameTime::Split(t.GetGameTimeFull()));
    EXPECT_EQ(back.DTime, t.DTime);
    EXPECT_EQ(back.CompareToFull(t), 0);
}

TEST_F(GameTimeTest, MissingPartsFallBackToFirstOfMonthAtMidnight) {
    // Only the year is required; a missing month or day becomes 1 and a missing time part becomes
    // 0.
    GameTime yearOnly(std::vector<std::string>{"2026"});
    EXPECT_EQ(yearOnly.DTime, (DateTime{2026, 1, 1, 0, 0, 0}));
    GameTime dayForm(GameTime::Split("2026_3_7"));
    EXPECT_EQ(dayForm.DTime, (DateTime{2026, 3, 7, 0, 0, 0}));
    EXPECT_EQ(dayForm.Hour, 0);
    EXPECT_EQ(dayForm.Second, 0);
}

TEST_F(GameTimeTest, DamagedSavedStampReadsAsNow) {
    // With the clock fixed, the fallback to the current time can be compared exactly.
    Clock::SetFake({2026, 5, 1, 12, 30, 15});
    const char* damaged[] = {
        "",                  // never written
        "0-0-0",             // the last-login-day default
        "abc_1_1",           // not a number
        "2026_3_x",          // one part not a number
        "2026_13_1_0_0_0",   // month 13
        "2026_2_29_0_0_0",   // no 29 February in 2026
        "2026_3_7_24_0_0",   // hour 24
        "2026_3_7_9_60_0",   // minute 60
        "0_1_1",             // year 0
        "99999999999_1_1",   // beyond a whole number of the stamp
        "2026_3_7_9_5_0.5",  // a fraction
    };
    for (const char* text : damaged) {
        SCOPED_TRACE(text);
        // TryParse is the way to notice damage; the constructor below accepts the same parts and
        // silently yields the current time.
        EXPECT_FALSE(GameTime::TryParse(GameTime::Split(text)).has_value());
        GameTime t(GameTime::Split(text));
        EXPECT_EQ(t.GetGameTimeFull(), "2026_5_1_12_30_15");
    }
    EXPECT_FALSE(GameTime::TryParse({}).has_value());
    EXPECT_TRUE(GameTime::TryParse(GameTime::Split("2024_2_29_23_59_59")).has_value());
    // Reading is more lenient than writing: a leading blank, a plus sign and a leading zero all
    // pass.
    EXPECT_TRUE(GameTime::TryParse(GameTime::Split(" 2026_+3_07")).has_value());
}

TEST_F(GameTimeTest, DifferencesAreSignedSecondsDaysAndWholeAbsoluteDays) {
    // A default GameTime takes the clock's time when it is built, so this one must be made before
    // the clock advances.
    GameTime tenSecondsAgo;
    Clock::Advance(10.25);
    GameTime now;
    // The result is this time minus the argument, so an earlier time gives a negative number;
    // GetTimeSpace below drops the sign.
    EXPECT_DOUBLE_EQ(tenSecondsAgo.GetTimeSpaceSecond(now), -10.25);
    EXPECT_DOUBLE_EQ(now.GetTimeSpaceSecond(tenSecondsAgo.DTime), 10.25);
    EXPECT_FLOAT_EQ(tenSecondsAgo.GetTimeSpace(now), 10.25f);
    EXPECT_FLOAT_EQ(now.GetTimeSpace(tenSecondsAgo), 10.25f);

    GameTime start(DateTime{2026, 3, 1, 12, 0, 0});
    GameTime later(DateTime{2026, 3, 3, 11, 0, 0});  // 1 day 23 hours later
    // 47 hours are about 1.96 days. GetDaySpace cuts that down to 1 instead of rounding to 2, and
    // gives the same in both directions.
    EXPECT_NEAR(start.GetTimeSpaceDay(later), -(47.0 / 24.0), 1e-12);
    EXPECT_EQ(start.GetDaySpace(later), 1);
    EXPECT_EQ(later.GetDaySpace(start), 1);
}

TEST_F(GameTimeTest, AddingSecondsCrossesDaysMonthsAndYears) {
    GameTime newYearsEve(DateTime{2026, 12, 31, 23, 59, 50});
    EXPECT_EQ(newYearsEve.AddSecond(15).GetGameTimeFull(), "2027_1_1_0_0_5");
    // Starting again from the same object shows that AddSecond returns a new time and leaves its
    // own unchanged; otherwise this would land on 31 December at 00:00:05.
    EXPECT_EQ(newYearsEve.AddSecond(-86400).GetGameTimeFull(), "2026_12_30_23_59_50");
    EXPECT_EQ(GameTime(DateTime{2028, 2, 28, 8, 0, 0}).GetNextDayTime(), (DateTime{2028, 2, 29, 8, 0, 0}));
    GameTime copy = newYearsEve.Clone();
    EXPECT_EQ(copy.DTime, newYearsEve.DTime);
}

TEST_F(GameTimeTest, ComparesDatesOnlyOrEveryPartInTurn) {
    GameTime morning(DateTime{2026, 3, 7, 0, 0, 1});
    GameTime evening(DateTime{2026, 3, 7, 23, 59, 59});
    // CompareTo looks at year, month and day only, so the first and the last second of 7 March
    // both equal this date.
    auto today = GameTime::Split("2026_3_7");
    EXPECT_EQ(morning.CompareTo(today), 0);
    EXPECT_EQ(evening.CompareTo(today), 0);
    EXPECT_EQ(evening.CompareTo(GameTime::Split("2026_3_8")), -1);
    EXPECT_EQ(evening.CompareTo(GameTime::Split("2025_12_31")), 1);

    EXPECT_EQ(morning.CompareToFull(evening), -1);
    EXPECT_EQ(evening.CompareToFull(morning), 1);
    // The first part that differs decides: a later month wins over an earlier day.
    GameTime april1(DateTime{2026, 4, 1, 0, 0, 0});
    EXPECT_EQ(april1.CompareToFull(DateTime{2026, 3, 31, 23, 0, 0}), 1);
    EXPECT_EQ(april1.CompareToFull(april1.DTime), 0);
}
