// The physical truck on a flat test ground: the throttle turns the wheels' hinges and drives the
// truck forward, steering turns the front hinges, Space brakes, and a long drive stays finite.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/core/Time.h"
#include "engine/media/AudioSource.h"
#include "engine/media/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Input.h"
#include "road/MonsterTruckController.h"

using namespace eng;

namespace {

constexpr float kFrame = 1.0f / 70.0f;
// Used both as a layer index on the ground and, shifted to 1 << 8, as the bit mask of what the
// truck can drive on.
constexpr int kGroundLayer = 8;

class TruckPhysicsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Player::Reset();
        GameObject* ground = GameObject::Create("Ground");
        ground->SetLayer(kGroundLayer);
        // The box is 1 high and centred at -0.5, so its top face lies at y = 0.
        ground->transform()->SetPosition({0, -0.5f, 0});
        ground->AddComponent<BoxCollider>()->SetSize({400, 1, 400});
        BuildTruck();
    }
    void TearDown() override {
        // A test may end with keys still held, as the long drive does with W, so they are released
        // before the reset.
        for (KeyCode k : {KeyCode::W, KeyCode::D, KeyCode::Space})
            Input::QueueKey(k, false);
        Player::Reset();
    }

    static Rigidbody* Body(GameObject* go, float mass) {
        auto* rb = go->AddComponent<Rigidbody>();
        rb->SetMass(mass);
        return rb;
    }
    // A box body on four wheels; each wheel spins on a hinge about x on a knuckle that steers on a
    // hinge about y (held straight by a spring).
    void BuildTruck() {
        // The body exists before the wheels because each steering hinge connects to it. Its box is
        // 0.6 high around y = 1, which leaves 0.7 of clearance beneath it.
        truck = GameObject::Create("Truck");
        truck->transform()->SetPosition({0, 1.0f, 0});
        truck->AddComponent<BoxCollider>()->SetSize({2, 0.6f, 4});
        body = Body(truck, 20);
        GameObject* com = GameObject::Create("CenterOfMass", truck->transform());
        // Sits 0.3 below the middle of the box, at world height 0.7, which makes the truck harder
        // to tip.
        com->transform()->SetLocalPosition({0, -0.3f, 0});
        controller = truck->AddComponent<MonsterTruckController>();
        controller->torque = 60;
        controller->angularSpeed = 400;
        controller->MaxTurnAngle = 30;
        controller->downForce = 50;
        controller->Raydistance = 1.5f;
        controller->drivable = 1 << kGroundLayer;
        controller->centerOfMass = com->transform();
        controller->minPitch = 0.8f;
        controller->maxPitch = 2.0f;
        GameObject* sound = GameObject::Create("Engine", truck->transform());
        controller->engineSound = sound->AddComponent<AudioSource>();
        // Front pair first, then rear: the steering test relies on indices 0 and 1 being front and
        // 2 and 3 rear. A wheel's centre is 1.6 from the middle, so with radius 0.5 its inner edge
        // is at 1.1, just clear of the body's half width of 1. At height 0.5 the wheels start
        // touching the ground.
        const Vector3 places[4] = {{-1.6f, 0.5f, 1.5f}, {1.6f, 0.5f, 1.5f}, {-1.6f, 0.5f, -1.5f}, {1.6f, 0.5f, -1.5f}};
        for (const Vector3& p : places) {
            GameObject* knuckle = GameObject::Create("Knuckle");
            knuckle->transform()->SetPosition(p);
            knuckle->AddComponent<SphereCollider>()->SetRadius(0.1f);
            Body(knuckle, 1);
            auto* steer = knuckle->AddComponent<HingeJoint>();
            steer->SetConnectedBody(body);
            steer->SetAxis({0, 1, 0});
            steer->SetUseSpring(true);
            steer->SetSpring({400, 20, 0});
            steer->SetUseLimits(true);
            // The limits are wider than the MaxTurnAngle of 30, so a full steering target can be
            // reached without hitting the stop.
            steer->SetLimits({-35, 35});

            GameObject* wheel = GameObject::Create("Wheel");
            wheel->transform()->SetPosition(p);
            wheel->AddComponent<SphereCollider>()->SetRadius(0.5f);
            Body(wheel, 1);
            auto* spin = wheel->AddComponent<HingeJoint>();
            // The wheel hangs on the knuckle and not on the truck, so its spin axis turns with the
            // steering.
            spin->SetConnectedBody(knuckle->GetComponent<Rigidbody>());
            spin->SetAxis({1, 0, 0});
            spin->SetUseMotor(true);
            // The motor is on but has no force, so nothing drives the wheel until the controller
            // sets one.
            spin->SetMotor({0, 0, true});
            // Both lists grow together, so one index means the same corner in each.
            controller->steeringJoint.push_back(steer);
            controller->wheelJoints.push_back(spin);
        }
    }
    // Advances by physics steps, not frames, because a frame of 1/70 second need not hold exactly
    // one step. The step count is fixedTime divided by the step length, rounded because the
    // floating-point quotient can land just under a whole number and would otherwise be cut one
    // short. With a step of 0.02 and a time of 1.0, Steps(2) runs frames until the count reaches
    // 52.
    static void Steps(int n) {
        const int target = static_cast<int>(std::lround(Time::fixedTime() / Time::fixedDeltaTime())) + n;
        while (std::lround(Time::fixedTime() / Time::fixedDeltaTime()) < target)
            Player::Get().Frame(kFrame);
    }
    // Runs one frame after queuing the key, so the change is taken in before the caller goes on.
    static void Hold(KeyCode key, bool down) {
        Input::QueueKey(key, down);
        Player::Get().Frame(kFrame);
    }
    Rigidbody* Wheel(int i) const { return controller->wheelJoints[static_cast<size_t>(i)]->GetComponent<Rigidbody>(); }
    float Spin(int i) const {
        return transformSpin(Wheel(i));
    }
    // Turns the world angular velocity into the wheel's own frame, where x is the hinge axis. The
    // reading stays right when the wheel is steered or has rolled round.
    static float transformSpin(Rigidbody* rb) { return rb->transform()->InverseTransformDirection(rb->angularVelocity()).x; }

    GameObject* truck = nullptr;
    Rigidbody* body = nullptr;
    MonsterTruckController* controller = nullptr;
};

}  // namespace

TEST_F(TruckPhysicsTest, ThrottleTurnsTheWheelHingesAndDrivesTheTruckForward) {
    Steps(50);  // settle on the ground
    EXPECT_TRUE(controller->Grounded());
    EXPECT_NEAR(truck->transform()->position().z, 0, 0.05f);
    // Taken while the truck idles, as the baseline for the louder engine below.
    const float volume = controller->engineSound->volume();

    Hold(KeyCode::W, true);
    Steps(150);
    EXPECT_FLOAT_EQ(controller->verticalInput, 1);
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(controller->wheelJoints[static_cast<size_t>(i)]->motor().force, 60) << i;
        // Only the amount of spin counts here; the direction of travel is checked through z.
        EXPECT_GT(std::fabs(Spin(i)), 1.0f) << "wheel " << i << " turns on its hinge";
    }
    const float z = truck->transform()->position().z;
    EXPECT_GT(z, 3.0f) << "forward is +z";
    EXPECT_GT(controller->engineSound->volume(), volume) << "the engine grows louder while W is held";
    EXPECT_GT(controller->engineSound->pitch(), controller->minPitch);

    // Letting go takes the motor's force away; Space locks the wheels' spin.
    Hold(KeyCode::W, false);
    // W is released first, so the zero force read below comes with the throttle closed as well as
    // the brake on.
    Hold(KeyCode::Space, true);
    Steps(2);
    EXPECT_EQ(controller->wheelJoints[0]->motor().force, 0);
    EXPECT_EQ(Wheel(0)->constraints(), RigidbodyConstraints::FreezeRotationX);
    Hold(KeyCode::Space, false);
    Steps(2);
    EXPECT_EQ(Wheel(3)->constraints(), RigidbodyConstraints::None);
}

TEST_F(TruckPhysicsTest, SteeringSetsTheFrontHingesTargetAndOnlyAllWheelTurnTheRear) {
    Steps(20);
    Hold(KeyCode::D, true);
    Steps(2);
    // D held gives full input, so the front hinges aim at the whole MaxTurnAngle of 30. The rear
    // ones stay at 0 until allWheelTurn is set.
    EXPECT_FLOAT_EQ(controller->steeringJoint[0]->spring().targetPosition, 30);
    EXPECT_FLOAT_EQ(controller->steeringJoint[1]->spring().targetPosition, 30);
    EXPECT_FLOAT_EQ(controller->steeringJoint[2]->spring().targetPosition, 0);
    // The controller writes a new target into the hinge's spring; losing the other values would
    // leave the wheels with nothing to hold them.
    EXPECT_FLOAT_EQ(controller->steeringJoint[0]->spring().spring, 400) << "spring and damper kept";
    controller->allWheelTurn = true;
    Steps(2);
    // The rear wheels turn the opposite way by half the front angle: -30 / 2 = -15.
    EXPECT_FLOAT_EQ(controller->steeringJoint[3]->spring().targetPosition, -15);
}

TEST_F(TruckPhysicsTest, TenThousandStepsOfDrivingAndSteeringStayFinite) {
    Hold(KeyCode::W, true);
    for (int lap = 0; lap < 10; ++lap) {
        // Even laps steer with D and odd laps run straight, while W stays down throughout. The
        // truck thus goes in and out of turns over the 10 x 1000 steps.
        Hold(KeyCode::D, lap % 2 == 0);
        Steps(1000);
        ASSERT_TRUE(truck->transform()->position().IsFinite()) << "after " << (lap + 1) * 1000 << " steps";
        ASSERT_TRUE(body->velocity().IsFinite());
        ASSERT_TRUE(body->angularVelocity().IsFinite());
        for (int i = 0; i < 4; ++i)
            ASSERT_TRUE(Wheel(i)->transform()->position().IsFinite());
    }
    EXPECT_TRUE(std::isfinite(controller->engineSound->pitch()));
    // Finite positions alone would also pass for a truck that fell through the ground, whose top
    // is at y = 0.
    EXPECT_GT(truck->transform()->position().y, -1.0f) << "still on the ground";
}

TEST(TireSmoke, StopsWhenMadeAndPlaysOnRequest) {
    Player::Reset();
    GameObject* go = GameObject::Create("Smoke");
    auto* particles = go->AddComponent<ParticleSystem>();
    // Started by hand first, so that the stop caused by adding the component can be seen.
    particles->Play();
    auto* smoke = go->AddComponent<::TireSmoke>();
    EXPECT_FALSE(particles->isPlaying());
    smoke->playSmoke();
    EXPECT_TRUE(particles->isPlaying());
    smoke->stopSmoke();
    EXPECT_FALSE(particles->isPlaying());
    Player::Reset();
}
