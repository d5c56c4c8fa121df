// The daily deal: the play-time trigger, its two-hour window on the wall clock, the new-day restart
// at start-up, and a window start that cannot be read.
#include <gtest/gtest.h>

#include "core/AppInit.h"
#include "core/GameTimeMgr.h"
#include "engine/core/Clock.h"
#include "engine/data/PlayerPrefs.h"
#include "monetisation/DailyDealMgr.h"
#include "tests/support/GameHost.h"
#include "tests/support/LogCapture.h"

namespace {

class DailyDeal : public ::testing::Test {
protected:
    static DailyDealMgr& Deal() { return DailyDealMgr::Instance(); }
    static std::string Start() { return eng::PlayerPrefs::GetString("DailyDeal_OfferStartTime", ""); }
    GameHost host;
};

TEST_F(DailyDeal, TriggersWhenPlayMinutesReachTheSettingAndCountsItsTwoHoursDownPastZero) {
    const int minutes = DailyDealMgr::TriggerMinutes();
    ASSERT_GT(minutes, 0);
    AppInit::SetRecordedMinutes(minutes - 1);
    Deal().Update();
    EXPECT_FALSE(DailyDealMgr::OfferTriggered());
    GameTimeMgr::Instance().LoginGame();  // a new day before the trigger changes nothing
    EXPECT_EQ(Start(), "");

    eng::Clock::Advance(60);
    AppInit::SetRecordedMinutes(minutes);
    Deal().Update();
    EXPECT_TRUE(DailyDealMgr::OfferTriggered());
    EXPECT_EQ(Start(), "2026_3_2_10_1_0");
    EXPECT_EQ(Deal().LeftSeconds, 7200);

    for (auto [advance, left] : {std::pair{7199.0, 1}, {1.0, 0}, {1.0, -1}, {3600.0, -3601}}) {
        eng::Clock::Advance(advance);
        Deal().Update();
        EXPECT_EQ(Deal().LeftSeconds, left);
    }
    EXPECT_FALSE(DailyDealMgr::DailyDealEnable());
}

TEST_F(DailyDeal, ANewDayAtStartUpOpensTheWindowAgainAndClearsThePurchase) {
    eng::PlayerPrefs::SetInt("DailyDeal_OfferTriggered", 1);
    eng::PlayerPrefs::SetString("DailyDeal_OfferStartTime", "2026_3_1_20_0_0");
    Deal().OnPurchased();
    GameTimeMgr::Instance().LoginGame();  // the first start of 2 March
    Deal().Init();
    EXPECT_EQ(Start(), "2026_3_2_10_0_0");
    EXPECT_EQ(Deal().LeftSeconds, 7200);
    EXPECT_FALSE(Deal().Purchased());

    // A second start on the same day keeps the window where it is.
    Deal().OnPurchased();
    eng::Clock::Advance(1800);
    GameTimeMgr::Instance().LoginGame();
    Deal().Init();
    EXPECT_EQ(Deal().LeftSeconds, 5400);
    EXPECT_TRUE(Deal().Purchased());
}

TEST_F(DailyDeal, AWindowStartThatCannotBeReadIsKeptAsideAndTheWindowOpensNow) {
    eng::PlayerPrefs::SetInt("DailyDeal_OfferTriggered", 1);
    eng::PlayerPrefs::SetString("DailyDeal_OfferStartTime", "yesterday");
    LogCapture log;
    Deal().Init();
    EXPECT_EQ(log.Lines(eng::LogLevel::Warning).size(), 1u);
    EXPECT_EQ(eng::PlayerPrefs::GetString("DailyDeal_OfferStartTime_Damaged", ""), "yesterday");
    EXPECT_EQ(Start(), "2026_3_2_10_0_0");
    EXPECT_EQ(Deal().LeftSeconds, 7200);
}

}  // namespace
