/*
 * Checks that finished levels fill the reward units in order, that a full unit reveals its car,
 * and that the counts are saved.
 */
#include <gtest/gtest.h>

#include "tests/unit/park/ParkTestFixture.h"

namespace {

class FinishRewardMgrTest : public ParkTest {};

}  // namespace

TEST_F(FinishRewardMgrTest, FinishesFillTheFirstOpenUnitAndRevealItsColourThreeCar) {
    StartUp();
    auto& rewards = FinishRewardMgr::Instance();
    ASSERT_EQ(rewards.Table().Units.front().Finish_Time, 3);
    EXPECT_EQ(rewards.Progress().Units.size(), rewards.Table().Units.size());
    EXPECT_NE(Saved("CarRewardProgress"), "");

    // The first unit needs three finishes, so each call adds a third; the third call fills it and
    // puts its car on display.
    const float expected[] = {1.0f / 3, 2.0f / 3, 1.0f};
    for (float progress : expected) {
        const FinishRewardInfo info = rewards.UpdateRewardProgress();
        EXPECT_TRUE(info.EnableUpdateProgress);
        EXPECT_EQ(info.CarLv, 1);
        EXPECT_EQ(info.CarId, "Morva_Teal");
        EXPECT_FLOAT_EQ(info.CurProgress, progress);
    }
    EXPECT_TRUE(CarsDisplayMgr::Instance().CarDisplay("Morva_Teal"));

    // Level 2 waits for a level-2 car.
    FinishRewardInfo info = rewards.UpdateRewardProgress();
    EXPECT_FALSE(info.EnableUpdateProgress);
    EXPECT_EQ(info.CarLv, 2);
    eng::PlayerPrefs::SetInt("MergedOutCarMaxLv", 2);
    info = rewards.UpdateRewardProgress();
    EXPECT_TRUE(info.EnableUpdateProgress);
    // Starting from 0 shows that the refused finish before was not counted.
    EXPECT_FLOAT_EQ(info.PreProgress, 0);

    Fresh();
    StartUp();
    // One finish, the accepted one, survives the restart.
    EXPECT_EQ(FinishRewardMgr::Instance().Progress().Units[1].FinishedTimes, 1);
    EXPECT_EQ(FinishRewardMgr::Instance().GetShadowIcon(2), "");  // the game carries no such picture
}
