/*
 * Pins down how a random draw becomes a car level and how purchases move the saved "MergeCarLv"
 * through the upgrade table. The first test feeds hand-made rows to the draw; the others call
 * StartUp and use the loaded table. A test that needs another starting level writes the saved
 * value before StartUp.
 */
#include <gtest/gtest.h>

#include "tests/unit/park/ParkTestFixture.h"

namespace {

class MergeCarUpgradeMgrTest : public ParkTest {};

// Pads the rates to 16 entries, so a case lists just its leading levels. Index 0 is the rate of
// level 1.
MergeCarUpgradeUnit RowWithRates(std::vector<float> rates) {
    MergeCarUpgradeUnit row;
    row.Rates = std::move(rates);
    row.Rates.resize(16, 0.0f);
    return row;
}

}  // namespace

TEST_F(MergeCarUpgradeMgrTest, ADrawTakesTheFirstLevelWhoseRunningSumReachesIt) {
    // For a draw of 0.71 the sum is 0.7 at level 1 and 1.0 at level 2, so the answer is 2. Levels
    // with a zero rate are passed over even for a draw of 0, and a row without rates still gives
    // level 1.
    struct Case {
        std::vector<float> rates;
        float draw;
        int level;
    } cases[] = {
        {{0.7f, 0.3f}, 0.0f, 1},
        {{0.7f, 0.3f}, 0.7f, 1},
        {{0.7f, 0.3f}, 0.71f, 2},
        {{0.7f, 0.3f}, 1.0f, 2},
        {{0, 0, 0.6f, 0.3f, 0.1f}, 0.0f, 3},
        // Beyond the summed rates: the highest level the row can give, never level 0.
        {{0.5f, 0.3f, 0, 0.1f}, 0.95f, 4},
        {{0, 0, 0.6f, 0.3f, 0.1f - 1e-6f}, 1.0f, 5},
        {{}, 0.5f, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RowWithRates(c.rates).GetRandomLv(c.draw), c.level) << "draw " << c.draw;
    }
}

TEST_F(MergeCarUpgradeMgrTest, EveryDrawOfEveryRowGivesACarTheParkCanPlace) {
    StartUp();
    for (const MergeCarUpgradeUnit& row : MergeCarUpgradeMgr::Instance().MergeUpgrade().Units) {
        for (int step = 0; step <= 1000; ++step) {
            const int lv = row.GetRandomLv(static_cast<float>(step) / 1000.0f);
            ASSERT_GE(lv, 1) << row.Lv_AddCar;
            ASSERT_TRUE(CarsEquipMgr::Instance().GetEquippedIdByLv(lv)) << row.Lv_AddCar << " " << lv;
        }
    }
}

TEST_F(MergeCarUpgradeMgrTest, TheAddCarLevelRisesAfterItsPurchasesWithTheLastCarDrawnFromTheOldRow) {
    StartUp();
    auto& mgr = MergeCarUpgradeMgr::Instance();
    // Copied by value: the fifth purchase moves the manager to the next row, while the loop bound
    // and the cost must stay those of this one.
    const MergeCarUpgradeUnit first = *mgr.CurLvUpgradeUnit();
    ASSERT_EQ(first.Upgarde_Times, 5);
    for (int i = 1; i < first.Upgarde_Times; ++i) {
        const int lv = mgr.AddCar();
        EXPECT_TRUE(lv == 1 || lv == 2);
        EXPECT_EQ(mgr.CurLvAddedCarTimes(), i);
        EXPECT_FLOAT_EQ(mgr.UpgradeProgress(), i / 5.0f);
    }
    EXPECT_EQ(mgr.UpgradeText(), "4/5");
    EXPECT_EQ(mgr.AddCarCost(), first.Cost);
    mgr.AddCar();
    EXPECT_EQ(mgr.CurLvAddedCarTimes(), 0);
    EXPECT_EQ(mgr.MergeLv(), 2);
    EXPECT_EQ(mgr.CurLvUpgradeUnit()->Lv_AddCar, 2);
    EXPECT_EQ(eng::PlayerPrefs::GetInt("MergeCarLv"), 2);
}

TEST_F(MergeCarUpgradeMgrTest, TheLastRowNeverAdvancesAndShowsMaxLv) {
    eng::PlayerPrefs::SetInt("MergeCarLv", 16);
    StartUp();
    auto& mgr = MergeCarUpgradeMgr::Instance();
    EXPECT_EQ(mgr.UpgradeText(), "Max Lv");
    EXPECT_TRUE(mgr.InMaxLv());
    // Purchases are still counted on the last row, but the count neither fills the progress nor
    // raises the level.
    for (int i = 0; i < 50; ++i)
        mgr.AddCar();
    EXPECT_EQ(mgr.CurLvAddedCarTimes(), 50);
    EXPECT_FLOAT_EQ(mgr.UpgradeProgress(), 0);
    EXPECT_EQ(mgr.MergeLv(), 16);
    EXPECT_EQ(mgr.UpgradeText(), "Max Lv");
}

TEST_F(MergeCarUpgradeMgrTest, ASavedAddCarLevelBeyondTheTableReadsAsTheLastRow) {
    eng::PlayerPrefs::SetInt("MergeCarLv", 40);
    StartUp();
    auto& mgr = MergeCarUpgradeMgr::Instance();
    const MergeCarUpgradeUnit& last = mgr.MergeUpgrade().Units.back();
    ASSERT_NE(mgr.CurLvUpgradeUnit(), nullptr);
    EXPECT_EQ(mgr.CurLvUpgradeUnit()->Lv_AddCar, last.Lv_AddCar);
    EXPECT_EQ(mgr.AddCarCost(), last.Cost);
    EXPECT_EQ(mgr.UpgradeText(), "Max Lv");
    const int lv = mgr.AddCar();
    EXPECT_TRUE(CarsEquipMgr::Instance().GetEquippedIdByLv(lv));
    // The clamp applies to the row that is read; the stored level stays 40.
    EXPECT_EQ(mgr.MergeLv(), 40);
}
