/*
 * Checks how fuel and the offline rate are summed from the owned cars, and how the fuel and boost
 * ladders raise their levels. CarFuelTotals is first tried alone with made-up sources, then the
 * game's own managers are driven through park events and upgrades. The ladder levels live in
 * PlayerPrefs, so a test can place the player on any row by writing the key. The ladders see such
 * a write at once, while the fuel total changes only when it is recomputed.
 */
#include <gtest/gtest.h>

#include <map>

#include "tests/unit/park/ParkTestFixture.h"

namespace {

class CarFuelTest : public ParkTest {};

}  // namespace

TEST_F(CarFuelTest, TotalsCountEveryOwnedColourVariantOfALevel) {
    // Two colours of level 1 and one car of level 2.
    std::map<int, LvBuff> buffs = {{1, {1, 0.5f, 100, 0.02f}}, {2, {2, 1.0f, 120, 0.05f}}};
    // The totals take three functions: the levels of the owned cars with repeats, the buff row of
    // a level, and the fuel added on top. A level without a row gives an empty optional.
    CarFuelTotals totals({[] {
                              return std::vector<int>{1, 1, 2, 7};
                          },
                          [&](int lv) -> std::optional<LvBuff> {
                              auto it = buffs.find(lv);
                              if (it == buffs.end()) return std::nullopt;  // level 7: no row, adds nothing
                              return it->second;
                          },
                          [] { return 30.0f; }});
    // Building the object computes nothing. The totals stay at zero until the first UpdateFuel.
    EXPECT_FLOAT_EQ(totals.GameFuel(), 0);
    totals.UpdateFuel();
    EXPECT_FLOAT_EQ(totals.GameFuel(), 50);  // 10 x (0.5 + 0.5 + 1.0) + 30
    // The rate is a plain sum over the cars, without the factor 10 or a base: 0.02 + 0.02 + 0.05 =
    // 0.09.
    EXPECT_FLOAT_EQ(totals.GameOfflineRate(), 0.09f);
}

TEST_F(CarFuelTest, TheGameTotalsFollowNewlyOwnedCarsAndFuelUpgrades) {
    FirstRun();
    auto& fuel = CarFuelMgr::Instance();
    auto& ladder = CarFuelUpgradeMgr::Instance();
    const LvBuff lv1 = *LvsBuffMgr::Instance().GetBuffByLv(1);
    const LvBuff lv2 = *LvsBuffMgr::Instance().GetBuffByLv(2);

    Park().AddMergedOutCar("Morva_Ruby", 1);  // the starter counts from this recompute on
    Park().AddMergedOutCar("Pipkin", 2);
    // Level 1 counts twice, once for the starter and once for Morva_Ruby.
    EXPECT_FLOAT_EQ(fuel.GameFuel(), 10 * (2 * lv1.Fuel + lv2.Fuel) + ladder.GetCarFuel());
    EXPECT_FLOAT_EQ(fuel.GameOfflineRate(), 2 * lv1.Offline + lv2.Offline);

    const float before = fuel.GameFuel();
    // Read before the upgrade, because GetCarFuel follows the player's current row.
    const float rowFuel = ladder.GetCarFuel();
    ASSERT_TRUE(ladder.Upgrade());
    EXPECT_EQ(ladder.PlayerFuelLv(), 2);
    EXPECT_EQ(eng::PlayerPrefs::GetInt("PlayerFuelLv"), 2);
    // The new row's fuel takes the place of the old row's and is not added to it, while the cars'
    // share stays the same.
    EXPECT_FLOAT_EQ(fuel.GameFuel(), before + ladder.GetCarFuel() - rowFuel);
}

TEST_F(CarFuelTest, TheCarLevelRequirementIsMetAtExactlyThatLevel) {
    StartUp();
    auto& ladder = CarFuelUpgradeMgr::Instance();
    eng::PlayerPrefs::SetInt("PlayerFuelLv", 3);
    const int need = ladder.GetMergeLv();
    // Guards the check below: with a requirement of 1, need - 1 would be no car level at all.
    ASSERT_GT(need, 1);
    eng::PlayerPrefs::SetInt("MergedOutCarMaxLv", need - 1);
    EXPECT_FALSE(ladder.MergeLvEnable());
    eng::PlayerPrefs::SetInt("MergedOutCarMaxLv", need);
    EXPECT_TRUE(ladder.MergeLvEnable());
}

TEST_F(CarFuelTest, NoUpgradeBeyondTheLastRowAndASavedLevelBeyondItReadsAsTheLastRow) {
    StartUp();
    auto& ladder = CarFuelUpgradeMgr::Instance();
    const FuelUpgradeUnit last = ladder.FuelUpgradeInfo().Units.back();

    eng::PlayerPrefs::SetInt("PlayerFuelLv", last.Lv_Fuel);
    // Writing the key does not recompute the total, so this call is needed to have a correct value
    // to compare with after the refused upgrade.
    CarFuelMgr::Instance().UpdateFuel();
    const float fuel = CarFuelMgr::Instance().GameFuel();
    EXPECT_FALSE(ladder.CanUpgrade());
    EXPECT_FALSE(ladder.Upgrade());
    EXPECT_EQ(ladder.PlayerFuelLv(), last.Lv_Fuel);
    EXPECT_FLOAT_EQ(CarFuelMgr::Instance().GameFuel(), fuel);

    // A level saved by a longer table: the start-up still has a row to read.
    eng::PlayerPrefs::SetInt("PlayerFuelLv", last.Lv_Fuel + 20);
    Fresh();
    StartUp();
    EXPECT_FLOAT_EQ(CarFuelUpgradeMgr::Instance().GetCarFuel(), last.Fuel);
    EXPECT_EQ(CarFuelUpgradeMgr::Instance().GetUpgradeCost(), last.Cost);
    EXPECT_EQ(CarFuelUpgradeMgr::Instance().GetMergeLv(), last.Car_Lv_Need);
    // No car share is in the total yet, so it equals the last row's fuel alone.
    EXPECT_FLOAT_EQ(CarFuelMgr::Instance().GameFuel(), last.Fuel);
    EXPECT_FALSE(CarFuelUpgradeMgr::Instance().Upgrade());
    // The saved level is left as it is. Only the reading is held to the last row.
    EXPECT_EQ(CarFuelUpgradeMgr::Instance().PlayerFuelLv(), last.Lv_Fuel + 20);
}

TEST_F(CarFuelTest, TheBoostLadderFollowsTheSameRules) {
    StartUp();
    auto& boost = BoostUpgradeMgr::Instance();
    const BoostUpgradeUnit first = boost.BoostUpgradeInfo().Units.front();
    const BoostUpgradeUnit last = boost.BoostUpgradeInfo().Units.back();
    EXPECT_EQ(boost.PlayerBoostLv(), 1);
    EXPECT_FLOAT_EQ(boost.GetBoostTime(), first.Boost_Time);
    EXPECT_TRUE(boost.Upgrade());
    EXPECT_EQ(boost.PlayerBoostLv(), 2);
    eng::PlayerPrefs::SetInt("PlayerBoostLv", last.Lv_Booster + 3);
    // Three levels past the end still read as the last row, here without a restart.
    EXPECT_FLOAT_EQ(boost.GetBoostTime(), last.Boost_Time);
    EXPECT_FALSE(boost.Upgrade());
    EXPECT_EQ(boost.PlayerBoostLv(), last.Lv_Booster + 3);
}
