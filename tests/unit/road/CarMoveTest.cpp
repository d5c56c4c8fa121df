// The player car's own rules on the road: boost, pickups, fuel, durability, smoke and the
// slow-down to a stop; and how traffic takes a hit.
#include <gtest/gtest.h>

#include "engine/data/Templates.h"
#include "road/BrokenCarsMgr.h"
#include "road/CarBoostMgr.h"
#include "road/PlayerCarsManager.h"
#include "tests/support/RoadTest.h"

namespace {

using GameMove::PlayerCarMove;

// One car on a quiet road, a few frames into its run.
class CarMoveTest : public RoadTest {
protected:
    // Random pickups are switched off before the scene opens and traffic is removed, so speed,
    // fuel and durability change only through the car itself or what a test does to it. The three
    // frames let the run begin before the car is looked up.
    void SetUp() override {
        RoadTest::SetUp();
        SetRemote("cfg_randomBuff_enable", "0");
        OpenMainScene();
        NoTraffic();
        ShortLevels(2000);
        ClearPark();
        ParkCar(1, "Morva", 1);
        StartLevel(1);
        Frames(3);
        car = Cars().front();
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can use the
        // pointer without checking it again.
        ASSERT_NE(car, nullptr);
    }
    bool FlameShown() const { return car->BoostEffect->activeSelf(); }
    // How far the car gets in one frame of two physics steps.
    float Step() const { return car->MoveSpeed; }

    // Belongs to the scene, not to the fixture, and is looked up anew for each test.
    PlayerCarMove* car = nullptr;
};

}  // namespace

TEST_F(CarMoveTest, HeldBoostRampsUpTheSpeedBurnsFuelTwiceAsFastAndRampsBackOnRelease) {
    CarBoostMgr* gauge = CarBoostMgr::Instance();
    ASSERT_TRUE(host->Press("BoostEvent"));
    EXPECT_TRUE(gauge->InUsingBoost);
    EXPECT_TRUE(car->InBoosting);
    EXPECT_TRUE(FlameShown());
    // The ramp adds 0.05 a frame, so ten frames bring the rate from 1 to about 1.5: clearly
    // rising, but not yet at boost speed.
    Frames(10);
    EXPECT_GT(car->SpeedRate, 1.3f);
    EXPECT_LT(car->SpeedRate, car->BoostSpeedRate) << "the ramp takes a frame per 0.05";
    Frames(15);
    EXPECT_FLOAT_EQ(car->SpeedRate, car->BoostSpeedRate);
    EXPECT_FLOAT_EQ(car->BoostSpeedRate, car->BoostSpeed / car->OriSpeed);
    const float oil = car->LeftOil, left = gauge->LeftBoost;
    // Fuel is measured only after the ramp has ended. 70 frames are one second, which burns 2
    // units with boost held instead of the usual 1, from the car and the gauge alike.
    Frames(70);
    EXPECT_NEAR(oil - car->LeftOil, 2.0f, 1e-3f);
    EXPECT_NEAR(left - gauge->LeftBoost, 2.0f, 1e-3f);

    ASSERT_TRUE(host->Release());
    EXPECT_FALSE(gauge->InUsingBoost);
    EXPECT_FALSE(car->InBoosting);
    EXPECT_FALSE(FlameShown());
    // The way back is a ramp too, so the rate is checked after enough frames to finish it.
    // SpeedIncDir at 0 shows that no ramp is still running.
    Frames(25);
    EXPECT_FLOAT_EQ(car->SpeedRate, 1);
    EXPECT_EQ(car->SpeedIncDir, 0);
}

TEST_F(CarMoveTest, ABoostPickupSetsItsSpeedAtOnceAndTheCarRuleDecidesIt) {
    // The manager is told directly, so the effect on the car is tested without placing a pickup or
    // waiting for the car to reach it.
    PlayerCarsManager::Instance().OnGetBoostBuff();
    EXPECT_TRUE(car->InBoostBuff);
    // The car's own boost speed with the pickup's 30 % on top, against its normal speed: not its
    // current speed times 1.3.
    EXPECT_FLOAT_EQ(car->SpeedRate, car->BoostSpeed * 1.3f / car->OriSpeed);
    EXPECT_TRUE(FlameShown());
    Frames(20);
    EXPECT_FLOAT_EQ(car->SpeedRate, car->BoostBuffRate) << "no ramp while the pickup works";
    // Together with the 20 frames above, about 2.3 seconds have passed, which is beyond the
    // two-second burst.
    Seconds(2.0f);
    EXPECT_FALSE(car->InBoostBuff);
    EXPECT_FLOAT_EQ(car->SpeedRate, 1);
    EXPECT_FALSE(FlameShown());
}

TEST_F(CarMoveTest, ABoostPickupDuringHeldBoostFallsBackToBoostSpeedAndASecondOneRestartsTheTimer) {
    ASSERT_TRUE(host->Press("BoostEvent"));
    // Lets the held boost finish its ramp first, so that the pickup has a settled boost speed to
    // fall back to.
    Frames(25);
    PlayerCarsManager::Instance().OnGetBoostBuff();
    EXPECT_FLOAT_EQ(car->SpeedRate, car->BoostBuffRate);
    Seconds(1.0f);
    PlayerCarsManager::Instance().OnGetBoostBuff();  // a second pickup a second later
    Seconds(1.5f);
    EXPECT_TRUE(car->InBoostBuff) << "2.5 s after the first pickup the second still works";
    // Now 2.1 seconds after the second pickup, just past its end. That leaves only a few frames in
    // which the rate could have dropped, so it must have done so at once.
    Seconds(0.6f);
    EXPECT_FALSE(car->InBoostBuff);
    EXPECT_FLOAT_EQ(car->SpeedRate, car->BoostSpeedRate) << "back to boost speed without a ramp";
    EXPECT_TRUE(FlameShown()) << "boost is still held";
}

TEST_F(CarMoveTest, AFuelPickupNeverFillsAboveTheTankAndAStoppedCarGetsNothing) {
    // Only a few frames of fuel are gone, far less than the 15 % a pickup adds, so the cap must
    // leave the tank exactly full.
    PlayerCarsManager::Instance().OnGetOilBuff();
    EXPECT_FLOAT_EQ(car->LeftOil, car->Oil);
    Seconds(5);
    const float before = car->LeftOil;
    // Five units have been burnt by now. A tank of 20 would go from about 15 to 18, while a tank
    // of 40 would reach the cap again; the expected value covers both.
    PlayerCarsManager::Instance().OnGetOilBuff();
    EXPECT_FLOAT_EQ(car->LeftOil, std::min(before + car->Oil * 0.15f, car->Oil));

    car->LeftBlood = 0;
    // The car notices its lost durability in its own update, so one frame has to pass before it
    // counts as stopped.
    Frames(1);
    const float stopped = car->LeftOil;
    PlayerCarsManager::Instance().OnGetOilBuff();
    EXPECT_FLOAT_EQ(car->LeftOil, stopped);
}

TEST_F(CarMoveTest, ACarAtZeroDurabilityStopsInThatFrameWithoutASlowDown) {
    car->LeftBlood = 0;
    Frames(1);
    EXPECT_FALSE(car->EnableMove);
    // Stopping for lack of durability is a different state from running dry, and it has no
    // three-second roll-out.
    EXPECT_FALSE(car->InOutOfOil());
    const float z = car->transform()->position().z;
    Frames(20);
    EXPECT_NEAR(car->transform()->position().z, z, 0.01f);
    EXPECT_FALSE(FlameShown());
}

TEST_F(CarMoveTest, ACarOutOfFuelSlowsToAStopOverThreeSeconds) {
    // Less than the 1/70 burnt in a single frame, so the tank runs dry in the next one. The
    // remainder is held at 0 and does not go negative.
    car->LeftOil = 0.001f;
    Frames(1);
    EXPECT_TRUE(car->InOutOfOil());
    EXPECT_FLOAT_EQ(car->LeftOil, 0);
    const float z = car->transform()->position().z;
    // Halfway through the slow-down the car must still be moving, at a rate clearly between full
    // speed and standstill. The wide limits leave the shape of the curve open.
    Seconds(1.5f);
    EXPECT_TRUE(car->EnableMove);
    EXPECT_GT(car->OutOilSpeedRate, 0.05f);
    EXPECT_LT(car->OutOilSpeedRate, 0.95f);
    Seconds(1.6f);
    EXPECT_FALSE(car->EnableMove);
    const float travelled = car->transform()->position().z - z;
    EXPECT_GT(travelled, 3.0f);
    EXPECT_LT(travelled, 15.0f) << "less than three seconds at full speed";
}

TEST_F(CarMoveTest, StoppingASlowingCarAtTheFinishLineKeepsItsOwnSlowDown) {
    car->LeftOil = 0.001f;
    Seconds(1.5f);
    const float rate = car->OutOilSpeedRate;
    // Makes sure the slow-down is well under way, as otherwise the comparison after the finish
    // line would prove nothing.
    ASSERT_LT(rate, 0.9f);
    ASSERT_EQ(PlayerCarsManager::Instance().ListenerStopOnReachEndPoint(0), 1);
    Frames(2);
    EXPECT_LE(car->OutOilSpeedRate, rate) << "never back to full speed";
    // Adds up to just over three seconds since the fuel ran out, but only about 1.5 since the
    // line. A slow-down begun again at the line would still be running.
    Seconds(1.5f);
    EXPECT_FALSE(car->EnableMove) << "stops when its first slow-down ends, not three seconds after the line";
}

TEST_F(CarMoveTest, DamageSmokeThickensWithLostDurabilityAndNeverClears) {
    CarSmoke* smoke = car->CarSmokeEffect.get();
    ASSERT_NE(smoke, nullptr);
    struct Case {
        float left;
        int shown;
    };
    // Durability only falls from case to case, on the same car, and each stage must replace the
    // one before. At 0.9 no smoke is chosen and the id stays -1; below that the ids run from 0,
    // light, to 2, thick.
    for (const Case& c : {Case{0.9f, -1}, Case{0.79f, 0}, Case{0.49f, 1}, Case{0.19f, 2}}) {
        car->LeftBlood = car->Blood * c.left;
        Frames(1);
        EXPECT_EQ(smoke->ShowSmokeId, c.shown) << c.left;
        if (c.shown < 0) continue;
        EXPECT_EQ(smoke->LightSmoke->activeSelf(), c.shown == 0);
        EXPECT_EQ(smoke->MidSmoke->activeSelf(), c.shown == 1);
        EXPECT_EQ(smoke->ThickSmoke->activeSelf(), c.shown == 2);
    }
}

TEST_F(CarMoveTest, TrafficWithoutStopOnHitKeepsDrivingAndIsOnlyPushed) {
    const eng::Vector3 p = car->transform()->position();
    eng::GameObject* van = eng::Templates::Instantiate("Road/Traffic/Van");
    auto* traffic = van->GetComponent<GameMove::AiCarMove>();
    ASSERT_FALSE(traffic->StopMoveOnCollider);
    // Starts 4 units to the left and 5 ahead of the car, turned by 90 degrees so that it drives
    // along +x, across the car's path. The car then meets it within the frames allowed.
    traffic->Init({p.x - 4.0f, 0.02f, p.z + 5.0f}, {0, 90, 0});
    Frames(2);
    EXPECT_TRUE(traffic->Rig->isKinematic()) << "untouched traffic rides its lane kinematically";
    EXPECT_FLOAT_EQ(van->transform()->position().y, 0.02f) << "at the height it was sent at";
    ASSERT_TRUE(RunUntil([&] { return traffic->ColliderByOtherCar; }, 140));
    EXPECT_FALSE(traffic->Rig->isKinematic()) << "the hit lets it go as a dynamic body";
    const float x = van->transform()->position().x;
    Seconds(1);
    EXPECT_TRUE(traffic->EnableMove);
    // The van stays out of the BrokenCarsMgr content, so being hit does not turn this kind of
    // traffic into a wreck.
    EXPECT_FALSE(van->transform()->IsChildOf(BrokenCarsMgr::Instance()->Content->transform()));
    EXPECT_GT(van->transform()->position().x, x + 2) << "it drives on across the street";
}

TEST_F(CarMoveTest, WheelsTurnWithTheCarsSpeed) {
    std::vector<WheelRotate*> wheels = car->gameObject()->GetComponentsInChildren<WheelRotate>();
    ASSERT_EQ(wheels.size(), 4u);
    const float a = wheels[0]->Angle.x;
    Frames(1);
    // The wheel turns by RotateSpeed times the car's current MoveSpeed each frame, so a car that
    // slows down also turns its wheels more slowly.
    EXPECT_NEAR(wheels[0]->Angle.x - a, wheels[0]->RotateSpeed * car->MoveSpeed, 1e-4f);
}
