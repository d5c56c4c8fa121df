// The gem shop's five videos a day: the refill at the local midnight after the refill day, the
// countdown to it, and saved days that are damaged or lie ahead.
#include <gtest/gtest.h>

#include "engine/core/Clock.h"
#include "engine/data/PlayerPrefs.h"
#include "monetisation/GemVideoChanceMgr.h"
#include "tests/support/GameHost.h"
#include "tests/support/LogCapture.h"

namespace {

class GemVideoChances : public ::testing::Test {
protected:
    static GemVideoChanceMgr& Mgr() { return GemVideoChanceMgr::Instance(); }
    // One half-second tick of the app's frame.
    static void Tick() {
        Mgr().PassedTime = 1;
        Mgr().RefleshTime();
    }
    GameHost host{{.start = {2026, 3, 2, 23, 59, 59}}};
};

TEST_F(GemVideoChances, AFirstTickWritesTodayAndCountsDownToMidnightWhereTheFiveComeBack) {
    EXPECT_EQ(Mgr().GemVideoLeftChance(), 5);
    Tick();
    EXPECT_EQ(eng::PlayerPrefs::GetString("GemVideoChanceLastRefleshDay", ""), "2026_3_2");
    EXPECT_EQ(Mgr().LeftTimeStrFormat(), "00:01") << "the last second of the day";

    Mgr().SetGemVideoLeftChance(2);
    eng::Clock::Advance(1);
    Tick();
    EXPECT_EQ(Mgr().GemVideoLeftChance(), 5);
    EXPECT_EQ(Mgr().LeftTimeStrFormat(), "00:00:00");
    EXPECT_EQ(Mgr().GemVideoChanceLastRefleshDay(), "2026_3_3");
    Tick();
    EXPECT_EQ(Mgr().LeftTimeStrFormat(), "24:00:00");
}

TEST_F(GemVideoChances, AClockMovedBackKeepsTheChancesAndADamagedDayCountsFromToday) {
    Mgr().SetGemVideoLeftChance(1);
    Mgr().SetGemVideoChanceLastRefleshDay("2026_3_3");  // the device clock went back a day
    Tick();
    EXPECT_EQ(Mgr().GemVideoLeftChance(), 1);
    EXPECT_EQ(Mgr().LeftTimeStrFormat(), "24:00:01");

    LogCapture log;
    Mgr().SetGemVideoChanceLastRefleshDay("2026_x_3");
    Tick();
    EXPECT_EQ(Mgr().GemVideoChanceLastRefleshDay(), "2026_3_2");
    EXPECT_EQ(Mgr().GemVideoLeftChance(), 1);
    EXPECT_EQ(Mgr().LeftTimeStrFormat(), "00:01");
    EXPECT_EQ(log.Lines(eng::LogLevel::Warning).size(), 1u);
}

}  // namespace
