/*
 * Exercises the star collection's bookkeeping: which entries a start builds from the owned cars,
 * how stars written to a level add up, and what is saved. Each update carries a level, its stars
 * and its colour, and the totals and buff rates are then read back from the same singleton. A
 * restart is played by Relaunch, or by Fresh followed by StartUp, and what is read afterwards
 * shows what was kept.
 */
#include <gtest/gtest.h>

#include "tests/unit/park/ParkTestFixture.h"

namespace {

class CarCollectionMgrTest : public ParkTest {
protected:
    static CarCollectionMgr& Collection() { return CarCollectionMgr::Instance(); }
};

}  // namespace

TEST_F(CarCollectionMgrTest, AFirstStartBuildsOneEntryPerOwnedCarWithoutSavingIt) {
    // The two strings run in parallel, split at "&": Pipkin and Pipkin_Ruby both pair with level
    // 2, so four cars give four entries over three levels.
    eng::PlayerPrefs::SetString("MergedOutCarIds", "Morva&Pipkin&Pipkin_Ruby&Sprocket");
    eng::PlayerPrefs::SetString("MergedOutCarLvs", "1&2&2&3");
    eng::PlayerPrefs::SetInt("InitedFirstCar", 1);
    StartUp();
    Collection().Init();
    EXPECT_EQ(Collection().TotalCollection(), 4);
    EXPECT_EQ(Collection().UpgradeTotalStars(), 0);
    EXPECT_EQ(Saved("CarsCollectionStr"), "");

    // Every look-up by level uses the first entry of that level.
    Collection().UpdateCollectionInfo({2, 4, 3});
    EXPECT_EQ(Collection().GerUpgradedStars(2), 4);
    // Infos[2] is the second entry of level 2, which the update must leave alone.
    EXPECT_EQ(Collection().CarsCollection()->Infos[2].UpgradeStars, 0);
    EXPECT_EQ(Collection().GetInfoByLv(2).EquipedSkin, 3);
}

TEST_F(CarCollectionMgrTest, StarsRaiseTheTotalAndTheBuffRateAndAreSavedAtOnce) {
    FirstRun();
    Park().UpdateParkInfo(Slot(7, "Pipkin", 2));
    Park().UpdateParkInfo(Slot(8, "Sprocket", 3));
    Collection().UpdateCollectionInfo({2, 2, 1});
    Collection().UpdateCollectionInfo({3, 10, 4});
    EXPECT_EQ(Collection().UpgradeTotalStars(), 12);
    EXPECT_FLOAT_EQ(Collection().UpgradeBuffRate(), 0.05f);
    // The total rate is the rate per star times all stars: 0.05 x (2 + 10) = 0.6.
    EXPECT_FLOAT_EQ(Collection().TotalUpgradeBuffRate(), 0.6f);

    // An update replaces the level's stars and does not add to them: 3 + 10 = 13, not 15.
    Collection().UpdateCollectionInfo({2, 3, 1});
    EXPECT_EQ(Collection().UpgradeTotalStars(), 13);
    Relaunch();
    EXPECT_EQ(Collection().UpgradeTotalStars(), 13);
    EXPECT_EQ(Collection().GerUpgradedStars(3), 10);

    // What the road makes of a level's stars: 4 stars at 0.05 turn a durability of 100 into 120.
    Collection().UpdateCollectionInfo({2, 4, 1});
    const float durability = 100 * (Collection().UpgradeBuffRate() * Collection().GerUpgradedStars(2) + 1);
    EXPECT_FLOAT_EQ(durability, 120);

    // A remote star bonus counts only when it is a whole number.
    SetRemote("cfg_upgrade_buff", "1");
    // Level 2 now has 4 stars and level 3 has 10, so a rate of 1 gives 14.
    EXPECT_FLOAT_EQ(Collection().TotalUpgradeBuffRate(), 14.0f);
    SetRemote("cfg_upgrade_buff", "0.2");
    // A fraction is not taken over, and the rate falls back to 0.05.
    EXPECT_FLOAT_EQ(Collection().UpgradeBuffRate(), 0.05f);
}

TEST_F(CarCollectionMgrTest, ALevelWithoutAnEntryReadsAsNewAndKeepsStarsPaidForIt) {
    FirstRun();
    EXPECT_EQ(Collection().GerUpgradedStars(9), 0);
    const CarCollectionUnit fresh = Collection().GetInfoByLv(9);
    EXPECT_EQ(fresh.CarLv, 9);
    EXPECT_EQ(fresh.EquipedSkin, 1);
    Collection().UpdateCollectionInfo({9, 1, 1});
    EXPECT_EQ(Collection().GerUpgradedStars(9), 1);
    EXPECT_EQ(Collection().UpgradeTotalStars(), 1);
}

TEST_F(CarCollectionMgrTest, ANewCarBeforeTheCollectionStartedDoesNotLoseTheOwnedLevels) {
    FirstRun();
    Park().UpdateParkInfo(Slot(7, "Pipkin", 2));
    Fresh();
    StartUp();  // the collection starts 1.5 s after this
    // This car arrives before the collection has its entries. A list started from it alone would
    // hold just level 3.
    Park().UpdateParkInfo(Slot(8, "Sprocket", 3));
    ASSERT_TRUE(Collection().CarsCollection());
    std::vector<int> levels;
    for (const auto& unit : Collection().CarsCollection()->Infos)
        levels.push_back(unit.CarLv);
    EXPECT_EQ(levels, (std::vector<int>{1, 2, 3}));
}
