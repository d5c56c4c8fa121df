// The camera rig: park framing, the three driving views following the frontmost car, the fog, and
// taller screens.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Screen.h"
#include "tests/support/RoadTest.h"

namespace {

// Two cars are parked a row apart, so there is a clear leader once a level starts. The tests then
// run frames and read back where the rig stands, how it is tilted and which car it has as
// CurrentTarget. Positions along the road are compared with the followed car, since both keep
// moving. The park and screen tests need no drive and compare with fixed places instead.
class CameraFollowTest : public RoadTest {
protected:
    void SetUp() override {
        RoadTest::SetUp();
        SetRemote("cfg_randomBuff_enable", "0");
        OpenMainScene();
        NoTraffic();
        ShortLevels(2000);
        ClearPark();
        ParkCar(1, "Morva", 1);   // front row
        ParkCar(4, "Pipkin", 2);  // a row behind
    }
    static CameraFollow* Rig() { return CameraFollow::Instance(); }
    static eng::Vector3 RigAt() { return Rig()->transform()->position(); }
};

}  // namespace

TEST_F(CameraFollowTest, EachViewFollowsTheFrontmostCarAtItsOwnPlace) {
    struct Case {
        CameraViewType view;
        float height;
        float behind;  // rig z minus the followed car's z
        float pitch;   // the rig's tilt once the drive started
    };
    for (const Case& c :
         {Case{CameraViewType::LookForward, 18.5f, -20, 42.5f}, Case{CameraViewType::LookBack, 20, 35, 0},
          Case{CameraViewType::LookAhead, 11.5f, -18, 17.5f}}) {
        SCOPED_TRACE(static_cast<int>(c.view));
        // Each view begins again from play->Init() and a new StartLevel, so the pose and target
        // left by the view before do not decide the result.
        play->Init();
        Frames(12);
        StartLevel(1, c.view);
        Seconds(4);
        GameMove::PlayerCarMove* front = Car("Morva");
        EXPECT_EQ(Rig()->CurrentTarget.get(), front->transform());
        EXPECT_NEAR(RigAt().y, c.height, 0.5f);
        // A negative offset puts the rig behind the car, a positive one ahead of it. With the car
        // at z 100, LookForward stands near 80, LookBack near 135 and LookAhead near 82.
        EXPECT_NEAR(RigAt().z - front->transform()->position().z, c.behind, 1.5f);
        EXPECT_NEAR(Rig()->transform()->localEulerAngles().x, c.pitch, 0.1f);
        EXPECT_EQ(Rig()->FogTrf->gameObject()->activeSelf(), c.view == CameraViewType::LookAhead);
        if (c.view == CameraViewType::LookAhead) {
            // The fog keeps its distance from the rig, not the car: 65 ahead of a rig that is 18
            // behind puts it about 47 in front of the car.
            EXPECT_NEAR(Rig()->FogTrf->position().z, RigAt().z + 65, 0.5f);
        }
        if (c.view == CameraViewType::LookBack) {
            EXPECT_EQ(Rig()->CameraTrf->localPosition(), eng::Vector3::zero());
        }
    }
}

TEST_F(CameraFollowTest, TheCarThatGetsAheadIsFollowedAndStoppedCarsStayCandidates) {
    StartLevel(1);
    Seconds(1);
    GameMove::PlayerCarMove* back = Car("Pipkin");
    // Moving the rear car 10 units past the leader makes it frontmost at once, and the rig must
    // change its target in the next frame.
    back->transform()->SetPosition({-2.6f, 0.05f, Car("Morva")->transform()->position().z + 10});
    Frames(1);
    EXPECT_EQ(Rig()->CurrentTarget.get(), back->transform());
    // With no durability left the car stops moving but is still ahead after two frames, so the
    // choice of target must go by position and not by EnableMove.
    back->LeftBlood = 0;  // stopped where it is, ahead of the other
    Frames(2);
    EXPECT_FALSE(back->EnableMove);
    EXPECT_EQ(Rig()->CurrentTarget.get(), back->transform());
}

TEST_F(CameraFollowTest, ParkFramingAndAnEmptyRoadLeaveTheRigStill) {
    ClearPark();
    EXPECT_EQ(RigAt(), eng::Vector3(0, 25, -12));
    EXPECT_NEAR(Rig()->transform()->localEulerAngles().x, 55, 0.01f);
    StartLevel(1);
    // With no car on the road there is no target, so the rig must hold the exact position it had
    // when the level started.
    const eng::Vector3 at = RigAt();
    Seconds(1);
    EXPECT_EQ(RigAt(), at);
    EXPECT_EQ(Rig()->CurrentTarget.get(), nullptr);
}

TEST_F(CameraFollowTest, ScreensNarrowerThanSixteenByNineRaiseTheCamera) {
    struct Case {
        int w, h;
        float rate;
    };
    // The rate is height over width, divided by 16:9, and never below 1. 1080x2340 gives 2.1667 /
    // 1.7778 = 1.21875, which lifts the park height from 25 to about 30.5. 1536x2048 would give
    // 0.75 but stays at 1.
    for (const Case& c :
         {Case{1080, 1920, 1}, Case{1080, 2340, 2340.0f / 1080 / 1.7777778f}, Case{1536, 2048, 1}}) {
        eng::Screen::SetResolution(c.w, c.h);
        Rig()->FixCameraRate();
        EXPECT_NEAR(Rig()->FixRate, c.rate, 1e-4f) << c.w << "x" << c.h;
        Rig()->Init();
        EXPECT_NEAR(RigAt().y, 25 * c.rate, 1e-3f);
    }
    // The resolution is set through a static call and would outlast this test, so it goes back to
    // the 16:9 size.
    eng::Screen::SetResolution(1080, 1920);
}
