/*
 * Tests the car market from the purchase check to the parked car: prices, free and video chances,
 * and builds that run on the game clock. A gem purchase parks a car directly, while a coin
 * purchase adds a build record that counts down, can be shortened, and is parked and removed by
 * ReadyCar. Left time and readiness are refreshed by the update in a frame, so tests move the
 * clock and then run one. The last two tests check the shipped price and unlock tables for gaps
 * and order.
 */
#include <gtest/gtest.h>

#include <optional>
#include <set>

#include "park/BuyCarMgr.h"
#include "park/FreeCarPurchaseMgr.h"
#include "tests/support/LogCapture.h"
#include "tests/unit/park/EconomyTestFixture.h"

namespace {

using Type = BuyCarMgr::PurchaseType;
using Fail = BuyCarMgr::FailPurchaseType;

class CarMarketTest : public EconomyTest {
protected:
    void SetUp() override {
        LaunchGame();
        // The main scene's board, played by the test: its first empty unlocked slot.
        Market().Hooks().releaseParkId = [this] { return freeSlot; };
    }
    static BuyCarMgr& Market() { return BuyCarMgr::Instance(); }
    static FreeCarPurchaseMgr& Chances() { return FreeCarPurchaseMgr::Instance(); }
    // Moves the clock and then runs one frame, because the builds refresh in their update. Pass(0)
    // refreshes them without any time going by, and a negative value sets the clock back.
    void Pass(double seconds) {
        host.AdvanceClock(seconds);
        host.RunFrames(1);
    }
    // An empty optional stands for a board without a free unlocked slot.
    std::optional<std::string> freeSlot = "Park_7";
};

}  // namespace

TEST_F(CarMarketTest, ThePurchaseCheckLooksForASlotFirstThenAtTheMoney) {
    struct Case {
        std::optional<std::string> slot;
        bool allUnlocked;
        int price;
        Type type;
        bool ok;
        Fail fail;
    } cases[] = {
        {std::nullopt, false, 50, Type::Gems, false, Fail::NoPlace},  // short of gems too
        {std::nullopt, false, 0, Type::Free, false, Fail::NoPlace},
        {"Park_7", false, 11, Type::Gems, false, Fail::NoMoney},
        {"Park_7", false, 10, Type::Gems, true, Fail::None},
        {"Park_7", false, 1001, Type::Coins, false, Fail::NoMoney},
        {"Park_7", false, 1000, Type::Coins, true, Fail::None},
        {"Park_7", false, 999999, Type::Free, true, Fail::None},
        {"Park_7", false, -1, Type::Gems, false, Fail::None},  // a level without a price
        {"Park_7", false, -1, Type::Coins, false, Fail::None},
        {std::nullopt, true, 50, Type::Gems, false, Fail::MaxedPlace},  // last: opens every slot
    };
    // Slots are unlocked for good within the test, so the case with allUnlocked has to stay last.
    // The balances are set again for each case.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.price << " " << static_cast<int>(c.type) << " " << c.slot.has_value());
        freeSlot = c.slot;
        if (c.allUnlocked) MergeInfoMgr::Instance().UnlockAllParks();
        Prefs().SetPlayerDiamond(10);
        Prefs().SetPlayerCoin(1000);
        // Both outputs start with wrong values, so a check that forgets to write one of them
        // fails.
        Fail fail = Fail::NoMoney;
        std::optional<std::string> parkId = "stale";
        EXPECT_EQ(Market().EnablePurchase(c.price, c.type, fail, parkId), c.ok);
        EXPECT_EQ(fail, c.fail);
        // The slot is reported even when the money is short, because it is looked up first.
        EXPECT_EQ(parkId, c.slot);
        // A check spends nothing.
        EXPECT_EQ(Prefs().PlayerDiamond(), 10);
        EXPECT_EQ(Prefs().PlayerCoin(), 1000);
    }
}

TEST_F(CarMarketTest, ALevelWithoutAPriceRowCannotBeBought) {
    const int beyond = MergeInfoMgr::Instance().MaxLv() + 1;
    EXPECT_EQ(Market().GetPriceByCarLv(beyond), -1);
    EXPECT_EQ(Market().GetCoinPriceByCarLv(beyond), -1);
    Fail fail = Fail::None;
    // Capturing starts after the two look-ups above, so the two warnings counted at the end come
    // from the calls that follow.
    LogCapture log;
    EXPECT_FALSE(Market().EnablePurchase(Market().GetPriceByCarLv(beyond), Type::Gems, fail));
    EXPECT_EQ(Market().PurchaseCar(beyond), nullptr);
    // The refused purchase must not leave a build record behind.
    EXPECT_TRUE(Market().DevelopingInfos().Infos.empty());
    EXPECT_EQ(log.Lines(eng::LogLevel::Warning).size(), 2u);
}

TEST_F(CarMarketTest, CoinPurchasesReachTheBestLevelLessTheRemoteMargin) {
    MergeCarUpgradeMgr::Instance().SetMergedOutCarMaxLv(7);
    EXPECT_TRUE(Market().EnablePurchaseByCoin(7));
    EXPECT_FALSE(Market().EnablePurchaseByCoin(8));
    SetRemote("cfg_carMarket_byCoinsLevel", "2");
    // The margin is taken off the best level: 7 - 2 = 5 is the highest level coins can buy.
    EXPECT_TRUE(Market().EnablePurchaseByCoin(5));
    EXPECT_FALSE(Market().EnablePurchaseByCoin(6));
}

TEST_F(CarMarketTest, TheFreeCarIsTheLevelBelowTheBestUpToTheLuckyCap) {
    SetRemote("cfg_upgrade_maxLv", "9");
    struct Case {
        int best;
        int freeLv;
    } cases[] = {{1, 0}, {2, 1}, {3, 2}, {12, 9}};
    // Best level 12 would give 11, but the cap holds it at 9. Best level 2 gives level 1, which is
    // still not offered, since a free car has to be above level 1.
    for (const Case& c : cases) {
        MergeCarUpgradeMgr::Instance().SetMergedOutCarMaxLv(c.best);
        EXPECT_EQ(Chances().FreePurchaseCarLv(), c.freeLv) << c.best;
        EXPECT_EQ(Chances().EnablePurchaseByFree(), c.freeLv > 1) << c.best;
    }
    SetRemote("cfg_upgrade_maxLv", "");  // the fallback cap of 8
    // The best level is still 12 from the last case, so 11 is cut to 8.
    EXPECT_EQ(Chances().FreePurchaseCarLv(), 8);
}

TEST_F(CarMarketTest, AGemPurchaseParksTheEquippedCarAndANewCarRefillsTheChances) {
    MergeCarUpgradeMgr::Instance().SetMergedOutCarMaxLv(3);
    // Takes one of each kind, so that the refill can be seen: free goes from 1 to 0 and video from
    // 5 to 4.
    Chances().OnPurchasedByFree();
    Chances().OnPurchasedByVideo();
    EXPECT_EQ(Chances().CarPurchaseByFreeLeftTimes(), 0);
    EXPECT_EQ(Chances().PurchaseByVideoLeftTimes(), 4);
    // A best level of 3 would allow a free level 2 car, so it is the used-up chance that refuses
    // it.
    EXPECT_FALSE(Chances().EnablePurchaseByFree());

    Market().PurchaseCarDirectly(2, "Park_7");
    std::optional<ParkUnit> slot = MergeInfoMgr::Instance().GetParkUnitInfo("Park_7");
    ASSERT_TRUE(slot);
    EXPECT_EQ(slot->CarId, "Pipkin");
    EXPECT_EQ(slot->CarLv, 2);
    EXPECT_TRUE(slot->ParkedCar);
    EXPECT_TRUE(Played("AddCar"));
    // Pipkin was never owned: the new-car consequences ran, the chances came back.
    EXPECT_TRUE(MergeInfoMgr::Instance().IsCarMergedOut("Pipkin"));
    EXPECT_EQ(Chances().CarPurchaseByFreeLeftTimes(), 1);
    EXPECT_EQ(Chances().CarPurchaseByVideoLeftTimes(), 5);

    // An equipped colour is the one parked.
    CarsEquipMgr::Instance().EquipCar("Morva_Teal", 1);
    Market().PurchaseCarDirectly(1, "Park_8");
    EXPECT_EQ(MergeInfoMgr::Instance().GetParkUnitInfo("Park_8")->CarId, "Morva_Teal");
}

TEST_F(CarMarketTest, ACoinPurchaseIsBuiltOnTheClockAcrossRestartsThenParked) {
    EXPECT_EQ(Market().CarsPrice().GetDevelopingTime(1), 30);  // half a minute
    DevelopingInfo* built = Market().PurchaseCar(1);
    ASSERT_NE(built, nullptr);
    EXPECT_FALSE(built->Ready);
    EXPECT_EQ(built->DevelopSeconds, 30);
    Pass(20);
    // 30 seconds less the 20 that went by.
    EXPECT_EQ(Market().GetDevelopInfo(1)->DevelopingLeftTime, 10);
    EXPECT_FALSE(Market().HasCarReady());

    Pass(-5);  // a clock set back: more time left
    // The clock now stands 20 - 5 = 15 seconds after the start, so 15 of the 30 are left. Left
    // time comes from the start time and not from a running count.
    EXPECT_EQ(Market().GetDevelopInfo(1)->DevelopingLeftTime, 15);
    // No frame runs between the clock change and the restart, so the build runs out while the game
    // is closed.
    host.AdvanceClock(15);
    Relaunch();
    EXPECT_TRUE(Market().HasCarReady());
    EXPECT_EQ(Market().GetDevelopInfo(1)->DevelopingLeftTime, 0);

    // Parks the finished car and drops its record, so the level can no longer be collected.
    Market().ReadyCar(1, "Park_7");
    EXPECT_EQ(Market().GetDevelopInfo(1), nullptr);
    EXPECT_TRUE(MergeInfoMgr::Instance().GetParkUnitInfo("Park_7")->ParkedCar);
    // The restart shows that the removal was saved too.
    Relaunch();
    EXPECT_TRUE(Market().DevelopingInfos().Infos.empty());
}

TEST_F(CarMarketTest, SkipsShortenABuildAndFinishingNowKeepsItReadyAfterARestart) {
    Market().PurchaseCar(9);  // 3 minutes
    Market().PurchaseCar(9);  // a second build of the level: only the first one is used
    Market().SkipTime(9, 100);
    // The skip is recorded at once, but the left time changes only with the next update: 180 - 100
    // = 80.
    Pass(0);
    EXPECT_EQ(Market().GetDevelopInfo(9)->DevelopingLeftTime, 80);
    // The second record of the level keeps its own skip of zero.
    EXPECT_EQ(Market().DevelopingInfos().Infos[1].SkipSeconds, 0);
    Market().SkipNow(9);
    EXPECT_TRUE(Market().GetDevelopInfo(9)->Ready);
    EXPECT_FALSE(Market().HasCarReady());  // seen from the next update on
    Pass(0);
    EXPECT_TRUE(Market().HasCarReady());
    Relaunch();
    EXPECT_TRUE(Market().GetDevelopInfo(9)->Ready);
    // Finishing now is stored as a huge skip, so working out the left time again after a restart
    // still gives a finished build.
    EXPECT_EQ(Market().GetDevelopInfo(9)->SkipSeconds, 9999999);
}

TEST_F(CarMarketTest, BuildTimesRoundUpToTheSecond) {
    CarsPrice table;
    // The last number is the build time in minutes: 0.5 x 60 = 30, and 0.51 x 60 = 30.6 goes up to
    // 31. Level 4 has no row and gives an empty optional.
    table.Units = {{1, 1, 100, 0.0f}, {2, 1, 100, 0.5f}, {3, 1, 100, 0.51f}};
    EXPECT_EQ(table.GetDevelopingTime(1), 0);
    EXPECT_EQ(table.GetDevelopingTime(2), 30);
    EXPECT_EQ(table.GetDevelopingTime(3), 31);
    EXPECT_EQ(table.GetDevelopingTime(4), std::nullopt);
    // A record of no build time is ready at its first update.
    DevelopingInfo info;
    info.DevelopingStartTimeString = GameTime().GetGameTimeFull();
    // Even with nothing to wait for, Ready is set by the update and not by filling in the record.
    info.Update();
    EXPECT_TRUE(info.Ready);
}

TEST_F(CarMarketTest, DamagedBuildsAreKeptAsideAndABadStartBuildsFromNow) {
    eng::PlayerPrefs::SetString("BuyCar_DevelopInfoStr", "[not builds");
    LogCapture log;
    Relaunch();
    EXPECT_TRUE(Market().DevelopingInfos().Infos.empty());
    // The unreadable text is copied to a second key, so it is not lost when new builds are saved.
    EXPECT_EQ(Saved("BuyCar_DevelopInfoStr_Damaged"), "[not builds");

    eng::PlayerPrefs::SetString("BuyCar_DevelopInfoStr",
                                R"({"Infos":[{"CarLv":2,"DevelopingStartTimeString":"","Ready":false,)"
                                R"("SkipSeconds":0,"DevelopSeconds":60}]})");
    Relaunch();
    Pass(30);
    // The count runs from the load: 60 - 30 = 30.
    EXPECT_EQ(Market().GetDevelopInfo(2)->DevelopingLeftTime, 30);
}

TEST_F(CarMarketTest, TheGuideKeysStartAtTheirDefaults) {
    // For the level keys -1 means no level yet, and for the clicked flag 0 means not clicked.
    EXPECT_EQ(Market().FSkipCarLv(), -1);
    EXPECT_EQ(Market().FReadyCarLv(), -1);
    EXPECT_EQ(Market().CloseBuyCarGuide(), -1);
    EXPECT_EQ(Market().ClickedFinishNowGuide(), 0);
    Market().SetBuyCarLvReachedGuide(1);
    EXPECT_EQ(eng::PlayerPrefs::GetInt("BuyCar_BuyCarLvReachedGuideShowed", 0), 1);
}

TEST_F(CarMarketTest, ThePriceTableHasARowForEveryCarLevel) {
    const CarsPrice& table = Market().CarsPrice();
    const int levels = MergeInfoMgr::Instance().MaxLv();
    // An assertion, because the loop below relies on one row for each level from 1 to the top.
    ASSERT_EQ(static_cast<int>(table.Units.size()), levels);
    for (int lv = 1; lv <= levels; ++lv) {
        SCOPED_TRACE(lv);
        const CarPriceUnit* row = table.Row(lv);
        ASSERT_NE(row, nullptr);
        EXPECT_GT(row->gems, 0);
        EXPECT_GT(row->coins, 0);
        EXPECT_GT(row->devTime, 0.0f);
        // Level 1 has no row below it to compare with.
        if (lv == 1) continue;
        const CarPriceUnit* below = table.Row(lv - 1);
        // Gem prices may stay level from one row to the next, while coins and build time must
        // rise.
        EXPECT_GE(row->gems, below->gems);
        EXPECT_GT(row->coins, below->coins);
        EXPECT_GT(row->devTime, below->devTime);
    }
}

TEST_F(CarMarketTest, TheUnlockTableHasARowForEverySlotThatCanStartLocked) {
    const ParksUnlockTimeInfo& table = ParksUnlockMgr::Instance().UnlockTimeInfo();
    std::set<std::string> ids;
    float previous = 0;
    for (const ParkUnit& slot : MergeInfoMgr::Instance().ParkUnits().parkUnits) {
        SCOPED_TRACE(slot.ParkId);
        const ParkUnlockTime* row = table.Find(slot.ParkId);
        ASSERT_NE(row, nullptr);
        EXPECT_GT(row->UnlockTime, 0.0f);
        // Only slots that start locked take part in the ordering. The others still need a row with
        // a time above zero.
        if (!slot.Unlocked) {
            EXPECT_GE(row->UnlockTime, previous);  // later slots never wait less
            previous = row->UnlockTime;
        }
    }
    // The insert reports false for an id that is already in the set, which catches a duplicate row
    // that a look-up by id would not reveal.
    for (const ParkUnlockTime& row : table.Infos)
        EXPECT_TRUE(ids.insert(row.ParkId).second) << "twice: " << row.ParkId;
}
