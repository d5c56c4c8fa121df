/*
 * Checks the game's data tables against the rules the code reading them relies on: rows run from
 * level 1 without gaps, values climb where they should, and one table's levels exist in another.
 * SetUp starts the game state, after which the tests only read. Most tables come through their
 * manager singletons, while the road distances are loaded straight from their data file.
 * Park().MaxLv() is the yardstick shared by the buff, fuel and boost checks.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/data/Resources.h"
#include "park/LvsStarsDistance.h"
#include "park/SavedText.h"
#include "tests/unit/park/ParkTestFixture.h"

namespace {

class TablesTest : public ParkTest {
protected:
    void SetUp() override {
        ParkTest::SetUp();
        StartUp();
    }
};

}  // namespace

TEST_F(TablesTest, TheLevelTableFillsTheModelGridWithUniqueIds) {
    const MergeInfos& table = Park().MergeInfos();
    // An ASSERT, because mergeInfos[0] is read after the loop and an empty table must stop the
    // test first.
    ASSERT_GE(table.mergeInfos.size(), 17u);  // the model grid shows 4 colours of levels 1..17
    std::set<std::string> ids;
    for (size_t i = 0; i < table.mergeInfos.size(); ++i) {
        const MergeInfo& row = table.mergeInfos[i];
        // Lookup by position works only if index i holds level i + 1, so index 16 must be level
        // 17.
        EXPECT_EQ(row.Lv, static_cast<int>(i) + 1);
        for (const std::string& id : row.Colors()) {
            EXPECT_FALSE(id.empty()) << row.Lv;
            // Ids name model and icon files: letters, digits and "_" only.
            EXPECT_EQ(id.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_"),
                      std::string::npos)
                << id;
            // The set spans the whole table, so an id repeated on another level fails just like
            // one repeated within a row.
            EXPECT_TRUE(ids.insert(id).second) << "twice: " << id;
        }
    }
    // Four distinct ids a row: 17 rows must give 68.
    EXPECT_EQ(ids.size(), 4 * table.mergeInfos.size());
    EXPECT_EQ(table.mergeInfos[0].car_color1, "Morva");
}

TEST_F(TablesTest, TheAddCarTableHasSixteenRowsWhoseRatesAddUpToOne) {
    const auto& rows = MergeCarUpgradeMgr::Instance().MergeUpgrade().Units;
    ASSERT_EQ(rows.size(), 16u);
    for (size_t i = 0; i < rows.size(); ++i) {
        const MergeCarUpgradeUnit& row = rows[i];
        EXPECT_EQ(row.Lv_AddCar, static_cast<int>(i) + 1);
        EXPECT_GT(row.Cost, 0);
        // The last row has no successor to compare with, and its Upgarde_Times is checked after
        // the loop instead. Costs may stay level between rows but not fall.
        if (i + 1 < rows.size()) {
            EXPECT_GT(row.Upgarde_Times, 0) << row.Lv_AddCar;
            EXPECT_GE(rows[i + 1].Cost, row.Cost);
        }
        ASSERT_EQ(row.Rates.size(), 16u);
        float sum = 0;
        for (float rate : row.Rates) {
            EXPECT_GE(rate, 0);
            sum += rate;
        }
        // Sixteen float additions round, so the sum is compared within 0.0001 and not exactly.
        EXPECT_NEAR(sum, 1.0f, 1e-4f) << row.Lv_AddCar;
    }
    EXPECT_EQ(rows.back().Upgarde_Times, -1);
}

TEST_F(TablesTest, TheBuffTablesHaveARowPerCarLevel) {
    for (int lv = 1; lv <= Park().MaxLv(); ++lv) {
        const auto buff = LvsBuffMgr::Instance().GetBuffByLv(lv);
        const auto pass = LvsBuffMgr::Instance().GetPMBuffByLv(lv);
        // Both results are dereferenced below, so a missing row has to end the test here.
        ASSERT_TRUE(buff && pass) << lv;
        EXPECT_GT(buff->Fuel, 0);
        EXPECT_GT(buff->Durability, 0);
        EXPECT_GT(pass->Durability, 0);
        // Level 1 has no level below it; for the others, the previous pass has already proved that
        // row exists.
        if (lv > 1) {
            EXPECT_GT(buff->Durability, LvsBuffMgr::Instance().GetBuffByLv(lv - 1)->Durability);
        }
    }
    // The loop finds missing levels; the equal count also rules out extra rows.
    EXPECT_EQ(LvsBuffMgr::Instance().LvsBuff().LvBuffs.size(), static_cast<size_t>(Park().MaxLv()));
}

TEST_F(TablesTest, TheLaddersStartAtLevelOneWithARowForEveryLevel) {
    const auto& fuel = CarFuelUpgradeMgr::Instance().FuelUpgradeInfo().Units;
    ASSERT_FALSE(fuel.empty());
    for (size_t i = 0; i < fuel.size(); ++i) {
        EXPECT_EQ(fuel[i].Lv_Fuel, static_cast<int>(i) + 1);
        EXPECT_GE(fuel[i].Car_Lv_Need, 1);
        EXPECT_LE(fuel[i].Car_Lv_Need, Park().MaxLv());  // every row can be reached
        if (i > 0) {
            EXPECT_GT(fuel[i].Fuel, fuel[i - 1].Fuel);
        }
    }
    const auto& boost = BoostUpgradeMgr::Instance().BoostUpgradeInfo().Units;
    ASSERT_FALSE(boost.empty());
    for (size_t i = 0; i < boost.size(); ++i) {
        EXPECT_EQ(boost[i].Lv_Booster, static_cast<int>(i) + 1);
        EXPECT_LE(boost[i].Max_Car_Level, Park().MaxLv());
    }
}

TEST_F(TablesTest, FinishRewardsAndRoadDistancesCoverTheirLevels) {
    for (const FinishRewardUnit& unit : FinishRewardMgr::Instance().Table().Units) {
        EXPECT_GT(unit.Finish_Time, 0);
        EXPECT_FALSE(Park().GetCarIdByLv(unit.Car_lv, 3).empty()) << unit.Car_lv;
    }
    LvsStarsDistance distances;
    ASSERT_TRUE(SavedText::LoadTable("Data/LvsStarDistance", distances));
    ASSERT_GE(distances.DistanceInfo.size(), 50u);
    for (size_t i = 0; i < distances.DistanceInfo.size(); ++i) {
        const StarsDistacne& row = distances.DistanceInfo[i];
        EXPECT_EQ(row.Level, static_cast<int>(i) + 1);
        EXPECT_LT(row.Star_1, row.Star_2);
        EXPECT_LT(row.Star_2, row.Star_3);
        if (i > 0) {
            EXPECT_GT(row.Star_1, distances.DistanceInfo[i - 1].Star_1);  // levels get longer
        }
    }
    // The first level can be driven on the fuel a new player starts with (20 s at 5 units a second).
    EXPECT_LE(distances.DistanceInfo[0].Star_1, 5 * CarFuelUpgradeMgr::Instance().GetCarFuel());
}
