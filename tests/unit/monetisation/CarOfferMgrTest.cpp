// The car offers: the first cycle at best level 10, the end of a cycle when the longest offer not
// bought runs out, the random pause and the restart after it, bought offers leaving the cycle for
// good, cars that find no slot waiting, and saved stamps that cannot be read.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/data/PlayerPrefs.h"
#include "monetisation/CarOfferMgr.h"
#include "park/MergeCarUpgradeMgr.h"
#include "tests/support/GameHost.h"
#include "tests/support/LogCapture.h"

namespace {

CarOfferMgr& Offers() {
    return CarOfferMgr::Instance();
}
// One refresh of the tick.
void Tick() {
    // Setting the elapsed time by hand makes the Update below do its refresh at once, with no
    // frames to run.
    Offers().UpdateTimeClock = 1;
    Offers().Update();
}
// The clock jumps first and then a single refresh runs, so Wait(86400) is one step of a day with
// no refresh in between.
void Wait(double seconds) {
    eng::Clock::Advance(seconds);
    Tick();
}
// Seconds left of offers 1 to 4, in that order. -1 stands for an offer that is not running or was
// bought, but an offer that overran also goes below zero, so a negative value alone does not tell
// which it was.
std::vector<int> Left() {
    return {Offers().CarOffer_1_LT(), Offers().CarOffer_2_LT(), Offers().CarOffer_3_LT(), Offers().CarOffer_4_LT()};
}
bool Pausing() {
    return !eng::PlayerPrefs::GetString("CarOffer_SpaceStartTime", "").empty();
}
void BestLevel(int lv) {
    MergeCarUpgradeMgr::Instance().SetMergedOutCarMaxLv(lv);
}

class CarOffers : public ::testing::Test {
protected:
    GameHost host;
};

TEST_F(CarOffers, TheFirstCycleStartsOnceALevelTenCarWasMerged) {
    Offers().Init();
    BestLevel(9);
    Tick();
    EXPECT_EQ(Left(), (std::vector<int>{-1, -1, -1, -1}));
    EXPECT_FALSE(Offers().HasOfferToShow());
    BestLevel(10);
    Tick();
    EXPECT_EQ(Left(), (std::vector<int>{300, 900, 43200, 86400}));
    // The stamp is year_month_day_hour_minute_second without leading zeros, on the test clock that
    // starts at 10:00 on 2 March 2026.
    EXPECT_EQ(eng::PlayerPrefs::GetString("CarOffer_3_StartTime", ""), "2026_3_2_10_0_0");
    EXPECT_EQ(Offers().OfferCount(), 4);

    // The next start reads the same cycle back from its stamps.
    eng::Clock::Advance(400);
    Offers().Init();
    // Each left time is the offer's length minus the 400 seconds passed: 300 - 400 = -100, 900 -
    // 400 = 500. The overrun offer keeps its negative value and drops out of the count, while the
    // cycle goes on.
    EXPECT_EQ(Left(), (std::vector<int>{-100, 500, 42800, 86000}));
    EXPECT_EQ(Offers().OfferCount(), 3);
}

TEST(CarOfferCycle, ACycleEndsWhenTheLongestOfferNotBoughtRunsOutThenPausesAndStartsTheRestAgain) {
    struct Case {
        std::vector<int> bought;
        int endsAt;  // seconds into the cycle
    };
    // endsAt is the length of the longest offer not in bought: with 3 and 4 bought, offers of 300
    // and 900 seconds remain, so the cycle ends at 900.
    for (const Case& c : {Case{{}, 86400}, Case{{4}, 43200}, Case{{3, 4}, 900}, Case{{2, 3, 4}, 300}}) {
        SCOPED_TRACE(c.endsAt);
        // A host for each case, so that purchases, pause and clock of the case before do not carry
        // over; that is why this is a plain TEST without the fixture.
        GameHost fresh;
        BestLevel(10);
        Offers().Init();
        Tick();
        for (int k : c.bought)
            Offers().OnPurchasedOffer(k);
        // The end is exact: one second early an offer still has 1 second left and no pause is
        // stored, and at 0 the pause begins.
        Wait(c.endsAt - 1);
        EXPECT_FALSE(Pausing());
        Wait(1);
        EXPECT_TRUE(Pausing());
        EXPECT_EQ(Left(), (std::vector<int>{-1, -1, -1, -1}));
        // The length is drawn at random when the cycle ends and stored, so the test reads it back
        // to know how long to wait.
        const int pause = eng::PlayerPrefs::GetInt("CarOffer_SpaceSeconds", 0);
        EXPECT_GE(pause, 86400);
        EXPECT_LT(pause, 172800);

        Wait(pause - 1);
        EXPECT_FALSE(Offers().HasOfferToShow());
        Wait(1);
        EXPECT_FALSE(Pausing());
        for (int k = 1; k <= 4; ++k) {
            const bool bought = std::find(c.bought.begin(), c.bought.end(), k) != c.bought.end();
            EXPECT_EQ(Offers().LeftTime(k), bought ? -1 : CarOfferMgr::StayTime(k)) << k;
        }
    }
}

TEST_F(CarOffers, AfterAllFourWereBoughtNoPauseIsStoredAndNoOfferRunsAgain) {
    BestLevel(10);
    Offers().Init();
    Tick();
    for (int k = 1; k <= 4; ++k)
        Offers().OnPurchasedOffer(k);
    // Five days are longer than the longest pause and a full cycle together, which stay under
    // three days.
    for (int day = 0; day < 5; ++day)
        Wait(86400);
    EXPECT_FALSE(Pausing());
    EXPECT_FALSE(Offers().HasOfferToShow());
}

TEST_F(CarOffers, ThePauseLiesBetweenTheRemoteBoundsInHours) {
    for (int i = 0; i < 200; ++i) {
        const int pause = Offers().OfferSpace();
        ASSERT_GE(pause, 24 * 3600);
        ASSERT_LT(pause, 48 * 3600);
    }
}

TEST_F(CarOffers, ABoughtOfferWithNoFreeSlotKeepsEveryCarWaiting) {
    BestLevel(10);
    Offers().Init();
    Tick();
    Offers().PurchaseOffer(4);
    EXPECT_EQ(CarOfferMgr::OfferCarCount(), 5);
    EXPECT_TRUE(CarOfferMgr::Purchased(4));
    EXPECT_EQ(Offers().CarOffer_4_LT(), -1);
    Offers().OnParkCar();
    // One parked car comes off the five that were waiting, 5 - 1 = 4.
    EXPECT_EQ(CarOfferMgr::UnParkCarCount(), 4);
    EXPECT_EQ(CarOfferMgr::OfferOfProduct("caroffer_2_1.99"), 2);
    // Offers count from 1, so 0 can mean that no offer has this product.
    EXPECT_EQ(CarOfferMgr::OfferOfProduct("caroffer_9"), 0);
}

TEST_F(CarOffers, StampsThatCannotBeReadAreKeptAsideAndTheCycleStartsAfresh) {
    eng::PlayerPrefs::SetString("CarOffer_2_StartTime", "2026_13_40");
    eng::PlayerPrefs::SetString("CarOffer_SpaceStartTime", "soon");
    // Capturing starts just before Init, so the two warnings counted are its own, one for each
    // damaged stamp.
    LogCapture log;
    Offers().Init();
    EXPECT_EQ(log.Lines(eng::LogLevel::Warning).size(), 2u);
    EXPECT_EQ(eng::PlayerPrefs::GetString("CarOffer_2_StartTime_Damaged", ""), "2026_13_40");
    EXPECT_EQ(eng::PlayerPrefs::GetString("CarOffer_SpaceStartTime_Damaged", ""), "soon");
    BestLevel(10);
    Tick();
    // The unreadable pause stamp no longer counts as a pause; if it did, no offer would start
    // here.
    EXPECT_EQ(Left(), (std::vector<int>{300, 900, 43200, 86400}));
}

}  // namespace
