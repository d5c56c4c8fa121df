#include <gtest/gtest.h>

#include "road/PlayerCarsManager.h"
#include "road/RoadManager.h"
#include "tests/support/RoadTest.h"

namespace {
class RoadLevelTest : public RoadTest {};
}  // namespace

TEST_F(RoadLevelTest, Smoke) {
    OpenMainScene();
    ShortLevels(40);
    StartLevel(1);
    EXPECT_EQ(play->GameState, GameState::Playing);
    EXPECT_EQ(Cars().size(), 6u);
    Seconds(12);
    EXPECT_EQ(play->GameState, GameState::Finished);
    for (auto* car : Cars()) printf("%s z=%.2f x=%.2f y=%.2f blood=%.1f oil=%.1f move=%d\n", car->PlayerCarId.c_str(), car->transform()->position().z, car->transform()->position().x, car->transform()->position().y, car->LeftBlood, car->LeftOil, car->EnableMove);
    printf("reach %d stars %d moved %.1f\n", play->ReachEndCarCount, play->StarCount, play->MovedDistance);
}
