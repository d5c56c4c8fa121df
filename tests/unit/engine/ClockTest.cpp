/*
 * Checks the replaceable clock, the calendar arithmetic of DateTime and the seeded random numbers.
 * The fake clock and the random state are static, so a test that changes them affects whatever
 * runs after it.
 */
#include <gtest/gtest.h>

#include "engine/core/Clock.h"
#include "engine/core/Random.h"

using eng::Clock;
using eng::DateTime;

TEST(Clock, FakeClockMovesOnlyWhenAdvanced) {
    Clock::SetFake({2026, 12, 31, 23, 59, 30});
    Clock::Advance(45);
    EXPECT_EQ(Clock::Now(), (DateTime{2027, 1, 1, 0, 0, 15}));
    Clock::Advance(-3600 * 24);
    EXPECT_EQ(Clock::Now(), (DateTime{2025 + 1, 12, 31, 0, 0, 15}));
    // Without this, later tests in the same process would go on reading the fake time.
    Clock::UseSystem();
}

TEST(Clock, CalendarRules) {
    EXPECT_EQ((DateTime{2024, 2, 29}).IsValid(), true);
    EXPECT_EQ((DateTime{2023, 2, 29}).IsValid(), false);
    EXPECT_EQ((DateTime{2026, 12, 27}).DayOfWeek(), 0);  // a Sunday
    EXPECT_EQ((DateTime{2026, 1, 1}).DayOfWeek(), 4);    // a Thursday
    EXPECT_EQ((DateTime{2024, 12, 31}).DayOfYear(), 366);
    DateTime t{1969, 12, 31, 23, 59, 59};
    EXPECT_EQ(DateTime::FromSeconds(t.ToSeconds()), t);
}

TEST(Random, RangesAndSeeds) {
    eng::Random::InitState(7);
    int a = eng::Random::Range(0, 1000);
    eng::Random::InitState(7);
    EXPECT_EQ(eng::Random::Range(0, 1000), a);
    // The integer range leaves out its upper bound, so 3 to 5 gives 3 or 4, while the float range
    // may return both ends.
    for (int i = 0; i < 2000; ++i) {
        int v = eng::Random::Range(3, 5);
        EXPECT_TRUE(v == 3 || v == 4);
        float f = eng::Random::Range(1.0f, 2.0f);
        EXPECT_GE(f, 1.0f);
        EXPECT_LE(f, 2.0f);
    }
    EXPECT_EQ(eng::Random::Range(5, 5), 5);
    EXPECT_EQ(eng::Random::NewGuid().size(), 36u);
}
