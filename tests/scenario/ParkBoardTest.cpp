#include <gtest/gtest.h>

#include "tests/scenario/ParkScene.h"

namespace {
class Board : public ParkScene {};
}  // namespace

TEST_F(Board, PressLiftsTheCarAndHintsEverySlotOfItsLevel) {
    LaunchWithPark({{1, "Morva"}, {2, "Pipkin"}, {3, "Morva_Ruby"}, {5, "Morva"}});
    ASSERT_TRUE(host.Press(Path(1)));
    EXPECT_TRUE(Drag(1)->PlayerSelected);
    host.RunFrames(20);
    EXPECT_NEAR(Slot(1)->GetCarTrf()->localPosition().y, 1.5f, 1e-3);
    for (int n : {1, 3, 5}) EXPECT_TRUE(Slot(n)->MergePreTip->activeSelf()) << n;
    EXPECT_FALSE(Slot(2)->MergePreTip->activeSelf());
    ASSERT_TRUE(host.Release());
    for (int n : {1, 3, 5}) EXPECT_FALSE(Slot(n)->MergePreTip->activeSelf()) << n;
    EXPECT_FALSE(Drag(1)->PlayerSelected);
    EXPECT_NEAR(Slot(1)->GetCarTrf()->localPosition().y, 0.0f, 1e-6);
}
