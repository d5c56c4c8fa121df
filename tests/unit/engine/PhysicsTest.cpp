#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Player.h"
#include "engine/core/SceneRaycast.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

using namespace eng;

namespace {

constexpr int kCarLayer = 10;
constexpr float kFrame = 1.0f / 70.0f;

// Drives its car the way the game's movers do: a fixed step along its own forward every physics step,
// plus the extra downward push of 20 x mass.
struct StepMover : Behaviour {
    Vector3 step;
    bool pressDown = false;
    int steps = 0;
    void FixedUpdate() override {
        transform()->Translate(step, Space::Self);
        if (pressDown)
            if (auto* rb = GetComponent<Rigidbody>()) rb->AddForce(Vector3::up() * (-20.0f * rb->mass()));
        ++steps;
    }
};

struct EventLog : Behaviour {
    int triggerEnter = 0, triggerStay = 0, triggerExit = 0;
    int collisionEnter = 0, collisionStay = 0, collisionExit = 0;
    std::vector<std::string> others;
    Collision lastEnter;
    void OnTriggerEnter(Collider* o) override {
        ++triggerEnter;
        others.push_back(o->name());
    }
    void OnTriggerStay(Collider*) override { ++triggerStay; }
    void OnTriggerExit(Collider*) override { ++triggerExit; }
    void OnCollisionEnter(const Collision& c) override {
        ++collisionEnter;
        others.push_back(c.gameObject->name());
        lastEnter = c;
    }
    void OnCollisionStay(const Collision&) override { ++collisionStay; }
    void OnCollisionExit(const Collision&) override { ++collisionExit; }
};

// Reacts to cars only, as the game's contact handlers do.
struct CarContactLog : Behaviour {
    std::vector<std::string> cars;
    void OnCollisionEnter(const Collision& c) override {
        if (c.gameObject->layer() != kCarLayer) return;
        cars.push_back(c.transform->name());
    }
};

GameObject* Box(const std::string& name, const Vector3& pos, const Vector3& size, int layer = 0,
                Transform* parent = nullptr) {
    GameObject* go = GameObject::Create(name, parent);
    go->SetLayer(layer);
    go->transform()->SetPosition(pos);
    go->AddComponent<BoxCollider>()->SetSize(size);
    return go;
}

Rigidbody* Body(GameObject* go, float mass = 1.0f, bool gravity = true) {
    auto* rb = go->AddComponent<Rigidbody>();
    rb->SetMass(mass);
    rb->SetUseGravity(gravity);
    return rb;
}

GameObject* Ground(Transform* parent = nullptr) {
    return Box("Ground", {0, -0.5f, 0}, {100, 1, 400}, 0, parent);
}

int StepsSoFar() {
    return static_cast<int>(std::lround(Time::fixedTime() / Time::fixedDeltaTime()));
}

// Runs 1/70 s frames until `steps` more physics steps have run.
void RunSteps(int steps) {
    int target = StepsSoFar() + steps;
    while (StepsSoFar() < target)
        Player::Get().Frame(kFrame);
}

class PhysicsTest : public ::testing::Test {
protected:
    void SetUp() override { Player::Reset(); }
    void TearDown() override { Player::Reset(); }
};

// ---- movement

struct MassAndDrag {
    float mass, drag;
};

class CarStepTest : public PhysicsTest, public ::testing::WithParamInterface<MassAndDrag> {};

TEST_P(CarStepTest, CarAdvancesByExactlyItsOwnStepWhateverItsMassAndDrag) {
    Ground();
    GameObject* car = Box("Car", {0, 0.5f, 0}, {2, 1, 4}, kCarLayer);
    Body(car, GetParam().mass)->SetDrag(GetParam().drag);
    auto* mover = car->AddComponent<StepMover>();
    mover->step = {0, 0, 0.1f};
    mover->pressDown = true;

    RunSteps(60);

    Vector3 p = car->transform()->position();
    EXPECT_EQ(mover->steps, 60);
    EXPECT_NEAR(p.z, mover->steps * 0.1f, 1e-4f);
    EXPECT_NEAR(p.x, 0.0f, 1e-4f);
    EXPECT_NEAR(p.y, 0.5f, 0.05f);  // rests on the road, pressed down
    EXPECT_LT(Quaternion::Angle(car->transform()->rotation(), Quaternion::identity()), 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Cars, CarStepTest,
                         ::testing::Values(MassAndDrag{0.2f, 0}, MassAndDrag{1, 0}, MassAndDrag{40, 5},
                                           MassAndDrag{1500, 0.5f}));

TEST_F(PhysicsTest, ForceAtAnOffCentrePointPushesAndTurns) {
    GameObject* pushed = Box("Pushed", {0, 0, 0}, {1, 1, 1});
    Rigidbody* rb = Body(pushed, 2.0f, false);
    GameObject* central = Box("Central", {10, 0, 0}, {1, 1, 1});
    Rigidbody* still = Body(central, 2.0f, false);
    RunSteps(1);

    rb->AddForceAtPosition({0, 0, 10}, pushed->transform()->position() + Vector3{0.5f, 0, 0});
    still->AddForce({0, 0, 10});
    RunSteps(1);

    // One 0.02 s step of 10 N on 2 kg.
    EXPECT_NEAR(rb->velocity().z, 0.1f, 1e-4f);
    EXPECT_NEAR(still->velocity().z, 0.1f, 1e-4f);
    // r x F = (0.5, 0, 0) x (0, 0, 10) turns it about -y; the central push does not turn.
    EXPECT_LT(rb->angularVelocity().y, -0.1f);
    EXPECT_NEAR(still->angularVelocity().magnitude(), 0.0f, 1e-6f);
    RunSteps(20);
    EXPECT_GT(pushed->transform()->position().z, 0.03f);
    EXPECT_GT(Quaternion::Angle(pushed->transform()->rotation(), Quaternion::identity()), 1.0f);
}

TEST_F(PhysicsTest, ForceModesAndFrozenAxes) {
    struct Case {
        ForceMode mode;
        float expectedSpeed;  // along x after one step of 4 units on 2 kg
    };
    const Case cases[] = {{ForceMode::Force, 4.0f / 2.0f * 0.02f},
                          {ForceMode::Acceleration, 4.0f * 0.02f},
                          {ForceMode::Impulse, 4.0f / 2.0f},
                          {ForceMode::VelocityChange, 4.0f}};
    std::vector<Rigidbody*> bodies;
    for (size_t i = 0; i < std::size(cases); ++i) {
        Rigidbody* rb = Body(Box("Body", {0, 0, 5.0f * i}, {1, 1, 1}), 2.0f, false);
        rb->SetConstraints(RigidbodyConstraints::FreezePositionZ | RigidbodyConstraints::FreezeRotation);
        bodies.push_back(rb);
    }
    RunSteps(1);
    for (size_t i = 0; i < std::size(cases); ++i) {
        bodies[i]->AddForce({4, 0, 4}, cases[i].mode);
        bodies[i]->AddTorque({0, 5, 0}, cases[i].mode);
    }
    RunSteps(1);
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(bodies[i]->velocity().x, cases[i].expectedSpeed, 1e-4f);
        EXPECT_EQ(bodies[i]->velocity().z, 0.0f);
        EXPECT_EQ(bodies[i]->angularVelocity().magnitude(), 0.0f);
        EXPECT_EQ(bodies[i]->transform()->position().z, 5.0f * i);
    }
}

// A wrecked car: its frozen axes are released mid-run and it takes one push at a point, which
// acts over the next step only; its velocity is then held within bounds by the script.
TEST_F(PhysicsTest, ReleasedAxesMoveAgainAndAPushAtAPointActsForOneStepOnly) {
    GameObject* car = Box("Car", {0, 0, 0}, {2, 1, 4});
    Rigidbody* rb = Body(car, 100.0f, false);
    rb->SetConstraints(RigidbodyConstraints::FreezePositionZ | RigidbodyConstraints::FreezeRotation);
    RunSteps(1);
    rb->AddForceAtPosition({0, 0, 5000}, {1, 0.5f, -1});
    RunSteps(1);
    EXPECT_EQ(rb->velocity().z, 0.0f) << "frozen along z";
    EXPECT_EQ(rb->angularVelocity().magnitude(), 0.0f);

    rb->SetConstraints(RigidbodyConstraints::None);
    rb->AddForceAtPosition({0, 0, 5000}, {1, 0.5f, -1});
    RunSteps(1);
    const Vector3 v = rb->velocity(), w = rb->angularVelocity();
    EXPECT_NEAR(v.z, 5000.0f / 100.0f * 0.02f, 1e-3f);
    EXPECT_GT(w.magnitude(), 0.01f) << "off the centre it turns the car";
    RunSteps(5);
    EXPECT_NEAR(rb->velocity().z, v.z, 1e-3f) << "no force left after its step";
    EXPECT_LE(rb->angularVelocity().magnitude(), w.magnitude() + 1e-4f) << "only its angular drag acts on the spin";

    rb->SetVelocity({0, 90, -120});
    const Vector3 fast = rb->velocity();
    rb->SetVelocity({std::clamp(fast.x, -70.0f, 70.0f), std::clamp(fast.y, -70.0f, 70.0f),
                     std::clamp(fast.z, -70.0f, 70.0f)});
    RunSteps(1);
    EXPECT_NEAR(rb->velocity().y, 70.0f, 1e-3f);
    EXPECT_NEAR(rb->velocity().z, -70.0f, 1e-3f);
}

TEST_F(PhysicsTest, KinematicBodyMovesWhereToldAndPushesOthers) {
    GameObject* pusher = Box("Pusher", {0, 0, 0}, {1, 1, 1});
    Rigidbody* rb = Body(pusher);
    rb->SetIsKinematic(true);
    GameObject* crate = Box("Crate", {1.2f, 0, 0}, {1, 1, 1});
    Rigidbody* crateBody = Body(crate, 1.0f, false);
    RunSteps(1);
    for (int i = 1; i <= 10; ++i) {
        rb->MovePosition({0.1f * i, 0, 0});
        RunSteps(1);
    }
    EXPECT_NEAR(pusher->transform()->position().x, 1.0f, 1e-5f);
    EXPECT_GT(crateBody->velocity().x, 0.0f);
    EXPECT_GT(crate->transform()->position().x, 1.5f);
}

// The turn rate Bullet gives a kinematic body that kept its rotation over the step, rounding included.
Vector3 HeldSpin(const Quaternion& q, float dt) {
    btTransform pose(btQuaternion(q.x, q.y, q.z, q.w));
    btVector3 linear, spin;
    btTransformUtil::calculateVelocity(pose, pose, dt, linear, spin);
    return {spin.x(), spin.y(), spin.z()};
}

// Bullet's turn rate of a kinematic body is kept while its rotation stays put; it must still follow
// every turn, and a held rotation must read exactly as Bullet reads it, also after a turn made by
// writing the transform (as traffic turns with its lane).
TEST_F(PhysicsTest, KinematicBodyTakesTheVelocityOfEachMoveStraightTurningOrHeld) {
    GameObject* car = Box("Car", {0, 0, 0}, {1, 1, 2});
    Rigidbody* rb = Body(car);
    rb->SetIsKinematic(true);
    RunSteps(1);
    const float dt = Time::fixedDeltaTime();
    Vector3 at;
    float yaw = 0;
    struct Phase {
        Vector3 step;
        float turnPerStep;  // degrees
        int steps;
    };
    // Straight, turning, straight again on the new heading, held still, turning back, straight.
    for (Phase p : {Phase{{0, 0, 0.2f}, 0, 3}, Phase{{0, 0, 0.2f}, 1.8f, 3}, Phase{{0.1f, 0, 0}, 0, 3},
                    Phase{{}, 0, 3}, Phase{{}, -1.8f, 2}, Phase{{0, 0, 0.2f}, 0, 3}}) {
        for (int i = 0; i < p.steps; ++i) {
            at += p.step;
            yaw += p.turnPerStep;
            Quaternion q = Quaternion::Euler(0, yaw, 0);
            rb->MovePosition(at);
            rb->MoveRotation(q);
            RunSteps(1);
            SCOPED_TRACE(testing::Message() << "yaw " << yaw << " step " << i);
            EXPECT_TRUE(Vector3::Approx(rb->velocity(), p.step / dt, 1e-3f)) << rb->velocity().ToString();
            Vector3 spin = rb->angularVelocity();
            EXPECT_TRUE(Vector3::Approx(spin, {0, p.turnPerStep * Mathf::Deg2Rad / dt, 0}, 1e-3f))
                << spin.ToString();
            if (p.turnPerStep == 0 && i > 0) {
                EXPECT_EQ(spin, HeldSpin(q, dt));
            }
        }
    }
    // Turned and tilted by writing the transform, as a knocked car may be.
    for (Vector3 euler : {Vector3{13, 40, 7}, Vector3{13, 40, 7}, Vector3{-21, 123, 4}, Vector3{-21, 123, 4}}) {
        car->transform()->SetRotation(Quaternion::Euler(euler));
        RunSteps(1);
        EXPECT_EQ(rb->angularVelocity(), HeldSpin(car->transform()->rotation(), dt)) << euler.ToString();
    }
}

// Traffic riding its lanes as kinematic bodies among road pieces and other traffic still meets what it
// drives into (triggers and dynamic bodies, one let go on the way included) and nothing else.
TEST_F(PhysicsTest, KinematicCarAmongRoadAndTrafficStillMeetsWhatItDrivesInto) {
    struct Case {
        const char* what;
        std::function<GameObject*()> make;  // what stands 6 units ahead of the riding car
        bool trigger;
    };
    const Case cases[] = {
        {"a car at rest", [] { GameObject* c = Box("Other", {0, 0.5f, 6}, {1, 1, 1}, kCarLayer);
                               Body(c, 1.0f, false);
                               return c; }, false},
        {"a car driving the other way",
         [] {
             GameObject* c = Box("Other", {0, 0.5f, 8}, {1, 1, 1}, kCarLayer);
             Body(c, 1.0f, false);
             c->AddComponent<StepMover>()->step = {0, 0, -0.1f};
             return c;
         },
         false},
        {"a car let go after a ride",
         [] {
             GameObject* c = Box("Other", {0, 0.5f, 6}, {1, 1, 1}, kCarLayer);
             Body(c, 1.0f, false)->SetIsKinematic(true);
             return c;
         },
         false},
        {"a pickup", [] { GameObject* c = Box("Other", {0, 0.5f, 6}, {1, 1, 1});
                          c->GetComponent<BoxCollider>()->SetIsTrigger(true);
                          return c; }, true},
        {"a trigger riding on another car",
         [] {
             GameObject* c = Box("Carrier", {0, 0.5f, 6}, {1, 1, 1}, kCarLayer);
             Body(c, 1.0f, false)->SetIsKinematic(true);
             GameObject* t = Box("Other", {0, 0.5f, 6}, {1, 1, 1}, 0, c->transform());
             t->GetComponent<BoxCollider>()->SetIsTrigger(true);
             c->GetComponent<BoxCollider>()->SetEnabled(false);
             return t;
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Player::Reset();
        Ground();
        for (int i = 0; i < 8; ++i) {  // road pieces and riding traffic in other lanes
            Box("Road", {8.0f + 4 * i, 0, 0}, {3, 0.2f, 40});
            GameObject* t = Box("Traffic", {8.0f + 4 * i, 0.5f, -10}, {1, 1, 1}, kCarLayer);
            Body(t, 1.0f, false)->SetIsKinematic(true);
            t->AddComponent<StepMover>()->step = {0, 0, 0.1f};
        }
        GameObject* car = Box("Car", {0, 0.5f, 0}, {1, 1, 1}, kCarLayer);
        Body(car, 1.0f, false)->SetIsKinematic(true);
        auto* log = car->AddComponent<EventLog>();
        car->AddComponent<StepMover>()->step = {0, 0, 0.1f};
        GameObject* other = c.make();
        RunSteps(5);
        if (Rigidbody* rb = other->GetComponent<Rigidbody>(); rb && rb->isKinematic()) rb->SetIsKinematic(false);
        RunSteps(60);
        EXPECT_GE(c.trigger ? log->triggerEnter : log->collisionEnter, 1);
        EXPECT_EQ(c.trigger ? log->collisionEnter : log->triggerEnter, 0);
        ASSERT_FALSE(log->others.empty());
        for (const std::string& met : log->others) EXPECT_EQ(met, "Other") << "no road, ground or other traffic";
    }
}

TEST_F(PhysicsTest, ABodyAtRestSleepsKeepsTouchingAndWakesWhenPushedMovedOrItsGroundChanges) {
    struct Case {
        const char* what;
        std::function<void(GameObject* crate, GameObject* ground)> wake;
        std::function<bool(GameObject* crate)> woke;
    };
    const Case cases[] = {
        {"a push",
         [](GameObject* c, GameObject*) {
             c->GetComponent<Rigidbody>()->AddForce({6, 0, 0}, ForceMode::VelocityChange);
         },
         [](GameObject* c) { return c->transform()->position().x > 0.5f; }},
        {"a velocity",
         [](GameObject* c, GameObject*) {
             c->GetComponent<Rigidbody>()->SetVelocity({5, 0, 0});
         },
         [](GameObject* c) { return c->transform()->position().x > 0.5f; }},
        {"a script's move",
         [](GameObject* c, GameObject*) {
             c->transform()->SetPosition({0, 3, 0});
         },
         [](GameObject* c) { return c->transform()->position().y < 1.0f; }},
        {"its ground switched off", [](GameObject*, GameObject* g) { g->SetActive(false); },
         [](GameObject* c) { return c->transform()->position().y < -1.0f; }},
        {"its ground moved away",
         [](GameObject*, GameObject* g) {
             g->transform()->SetPosition({0, -3, 0});
         },
         [](GameObject* c) { return c->transform()->position().y < -1.0f; }},
        {"a pickup put over it",
         [](GameObject*, GameObject*) {
             Box("Pickup", {0, 0.5f, 0}, {2, 2, 2})->GetComponent<BoxCollider>()->SetIsTrigger(true);
         },
         [](GameObject* c) { return c->GetComponent<EventLog>()->triggerEnter == 1; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Player::Reset();
        GameObject* ground = Ground();
        GameObject* crate = Box("Crate", {0, 0.5f, 0}, {1, 1, 1});
        Rigidbody* rb = Body(crate, 10.0f);
        auto* log = crate->AddComponent<EventLog>();
        RunSteps(150);
        ASSERT_TRUE(rb->IsSleeping()) << "three seconds at rest";
        int stays = log->collisionStay;
        RunSteps(10);
        EXPECT_EQ(log->collisionStay, stays + 10) << "asleep, it still touches its ground";
        EXPECT_EQ(log->collisionExit, 0);
        c.wake(crate, ground);
        RunSteps(60);
        EXPECT_TRUE(c.woke(crate));
    }
}

// ---- triggers and collisions

TEST_F(PhysicsTest, TriggerEntersOnceStaysEveryOverlappingStepAndExitsOnce) {
    GameObject* gate = Box("Gate", {0, 0, 5}, {2, 2, 2});
    gate->GetComponent<BoxCollider>()->SetIsTrigger(true);
    auto* gateLog = gate->AddComponent<EventLog>();
    GameObject* car = Box("Car", {0, 0, 0.1f}, {1, 1, 1}, kCarLayer);
    Body(car)->SetIsKinematic(true);
    auto* carLog = car->AddComponent<EventLog>();
    auto* mover = car->AddComponent<StepMover>();
    mover->step = {0, 0, 0.25f};

    int overlapping = 0;
    for (int i = 0; i < 40; ++i) {
        RunSteps(1);
        // The step saw the car where its mover had just put it.
        if (std::fabs(car->transform()->position().z - 5.0f) < 1.5f) ++overlapping;
    }

    ASSERT_GT(overlapping, 5);
    for (EventLog* log : {gateLog, carLog}) {
        EXPECT_EQ(log->triggerEnter, 1);
        EXPECT_EQ(log->triggerStay, overlapping - 1);
        EXPECT_EQ(log->triggerExit, 1);
        EXPECT_EQ(log->collisionEnter, 0);
    }
    EXPECT_EQ(gateLog->others, std::vector<std::string>{"Car"});
    EXPECT_EQ(carLog->others, std::vector<std::string>{"Gate"});
}

// The broadphase looks for new pairs once per step, over everything that moved, instead of once per
// moved box: a whole street of cars moved in one step (and gates that move too) still meet and part
// at that very step.
TEST_F(PhysicsTest, EveryPairOfAStepIsFoundAtThatStepHoweverManyMovedAtOnce) {
    constexpr int kCars = 24;
    std::vector<EventLog*> cars, gates;
    std::vector<Transform*> carTransforms, movingGates;
    for (int i = 0; i < kCars; ++i) {
        float x = i * 3.0f;
        GameObject* gate = Box("Gate" + std::to_string(i), {x, 0, 10}, {2, 2, 2});
        gate->GetComponent<BoxCollider>()->SetIsTrigger(true);
        if (i % 2 == 1) {  // every other gate rides a kinematic body and moves with the cars
            Body(gate)->SetIsKinematic(true);
            movingGates.push_back(gate->transform());
        }
        gates.push_back(gate->AddComponent<EventLog>());
        GameObject* car = Box("Car" + std::to_string(i), {x, 0, 0}, {1, 1, 1}, kCarLayer);
        Body(car)->SetIsKinematic(true);
        cars.push_back(car->AddComponent<EventLog>());
        carTransforms.push_back(car->transform());
    }
    RunSteps(2);
    auto moveAll = [&](float carZ, float gateZ) {
        for (Transform* t : carTransforms)
            t->SetPosition({t->position().x, 0, carZ});
        for (Transform* t : movingGates)
            t->SetPosition({t->position().x, 0, gateZ});
    };
    moveAll(10, 10);
    RunSteps(1);
    for (int i = 0; i < kCars; ++i) {
        EXPECT_EQ(cars[i]->triggerEnter, 1) << i;
        EXPECT_EQ(gates[i]->triggerEnter, 1) << i;
        EXPECT_EQ(cars[i]->others, std::vector<std::string>{"Gate" + std::to_string(i)});
    }
    moveAll(20, 10);
    RunSteps(1);
    for (int i = 0; i < kCars; ++i) {
        EXPECT_EQ(cars[i]->triggerExit, 1) << i;
        EXPECT_EQ(gates[i]->triggerStay, 0) << i;
    }
    moveAll(20, 20);  // the moving gates catch up with their cars; the others stay behind
    RunSteps(1);
    for (int i = 0; i < kCars; ++i)
        EXPECT_EQ(cars[i]->triggerEnter, i % 2 == 1 ? 2 : 1) << i;
}

TEST_F(PhysicsTest, DeactivatedColliderLeavesSilentlyAndEntersAgainWhenBack) {
    GameObject* gate = Box("Gate", {0, 0, 0}, {4, 4, 4});
    gate->GetComponent<BoxCollider>()->SetIsTrigger(true);
    auto* gateLog = gate->AddComponent<EventLog>();
    GameObject* car = Box("Car", {0, 0, 0}, {1, 1, 1}, kCarLayer);
    Body(car, 1.0f, false);
    RunSteps(3);
    ASSERT_EQ(gateLog->triggerEnter, 1);

    car->SetActive(false);
    RunSteps(3);
    EXPECT_EQ(gateLog->triggerExit, 0);
    int stays = gateLog->triggerStay;
    RunSteps(2);
    EXPECT_EQ(gateLog->triggerStay, stays);

    car->SetActive(true);
    RunSteps(1);
    EXPECT_EQ(gateLog->triggerEnter, 2);
}

// Like the road's end collider: whatever drives in is switched off on the spot, or thrown away.
struct EndGate : Behaviour {
    std::vector<bool> destroyAt;  // per entry, in order
    int hits = 0;
    void OnTriggerEnter(Collider* other) override {
        GameObject* car = other->attachedRigidbody()->gameObject();
        bool destroy = hits < static_cast<int>(destroyAt.size()) && destroyAt[static_cast<size_t>(hits)];
        ++hits;
        if (destroy)
            DestroyImmediate(car);
        else
            car->SetActive(false);
    }
};

TEST_F(PhysicsTest, ScriptsMaySwitchOffOrDestroyCarsInsideTheirEvents) {
    GameObject* end = Box("End", {0, 0, 0}, {4, 4, 1});
    end->GetComponent<BoxCollider>()->SetIsTrigger(true);
    auto* gate = end->AddComponent<EndGate>();
    gate->destroyAt = {false, true};
    // Two cars reach the gate in the same step: the first is switched off, the second destroyed, while
    // the events of that step are still being sent.
    std::vector<GameObject*> cars;
    for (int i = 0; i < 2; ++i) {
        GameObject* car = Box("Car" + std::to_string(i), {i * 2.0f - 1.0f, 0, -3}, {1, 1, 1}, kCarLayer);
        Body(car, 1.0f, false)->SetIsKinematic(true);
        car->AddComponent<StepMover>()->step = {0, 0, 0.5f};
        car->AddComponent<EventLog>();
        cars.push_back(car);
    }
    std::vector<Ref<GameObject>> refs(cars.begin(), cars.end());
    RunSteps(8);
    EXPECT_EQ(gate->hits, 2);
    GameObject* survivor = refs[0] ? refs[0].get() : refs[1].get();
    ASSERT_NE(survivor, nullptr);
    EXPECT_TRUE(!refs[0] || !refs[1]);
    EXPECT_FALSE(survivor->activeSelf());
    EXPECT_EQ(survivor->GetComponent<EventLog>()->triggerExit, 0);

    // The switched-off car is reused: placed again, it drives in and is caught again.
    survivor->transform()->SetPosition({0, 0, -3});
    survivor->SetActive(true);
    RunSteps(8);
    EXPECT_EQ(gate->hits, 3);
    EXPECT_FALSE(survivor->activeSelf());
}

TEST_F(PhysicsTest, CollidersFollowTheirBodyComingAndGoing) {
    Ground();
    GameObject* car = Box("Car", {0, 2, 0}, {2, 1, 4}, kCarLayer);
    RunSteps(5);
    EXPECT_EQ(car->GetComponent<Collider>()->attachedRigidbody(), nullptr);
    EXPECT_EQ(car->transform()->position().y, 2.0f);  // scenery stays put

    Rigidbody* rb = Body(car);
    RunSteps(40);
    EXPECT_EQ(car->GetComponent<Collider>()->attachedRigidbody(), rb);
    EXPECT_NEAR(car->transform()->position().y, 0.5f, 0.05f);  // fell onto the road

    // Handed to a container elsewhere in the scene, it stays where it is and keeps its body.
    GameObject* container = GameObject::Create("Content");
    container->transform()->SetPosition({50, 0, 50});
    Vector3 before = car->transform()->position();
    car->transform()->SetParent(container->transform(), true);
    RunSteps(5);
    EXPECT_TRUE(Vector3::Approx(car->transform()->position(), before, 1e-2f));

    DestroyImmediate(rb);
    car->transform()->SetPosition({0, 3, 0});
    RunSteps(10);
    EXPECT_EQ(car->transform()->position().y, 3.0f);  // scenery again
    EXPECT_EQ(car->GetComponent<Collider>()->attachedRigidbody(), nullptr);
}

TEST_F(PhysicsTest, CollisionEventsReachOnlyHandlersOfTheLayerTheyWant) {
    Ground();
    // The parked car's collider sits on a child; its handlers sit with the rigid body on the root.
    GameObject* parked = GameObject::Create("Parked");
    parked->SetLayer(kCarLayer);
    parked->transform()->SetPosition({0, 0.5f, 10});
    GameObject* shell = Box("Shell", {0, 0.5f, 10}, {2, 1, 4}, kCarLayer, parked->transform());
    Rigidbody* parkedBody = Body(parked, 1.0f);
    auto* carsOnly = parked->AddComponent<CarContactLog>();
    auto* everything = parked->AddComponent<EventLog>();

    GameObject* rammer = Box("Rammer", {0, 0.5f, 0}, {2, 1, 4}, kCarLayer);
    Rigidbody* rammerBody = Body(rammer, 1.0f);
    auto* mover = rammer->AddComponent<StepMover>();
    mover->step = {0, 0, 0.2f};
    auto* rammerCars = rammer->AddComponent<CarContactLog>();

    RunSteps(40);

    EXPECT_EQ(carsOnly->cars, std::vector<std::string>{"Rammer"});
    EXPECT_EQ(rammerCars->cars, std::vector<std::string>{"Parked"});
    // The unfiltered handler also heard the road.
    ASSERT_GE(everything->others.size(), 2u);
    EXPECT_EQ(everything->others.front(), "Ground");
    EXPECT_EQ(shell->GetComponent<Collider>()->attachedRigidbody(), parkedBody);
    // The last contact is the rammer's: its body, its transform, a normal pushing the parked car ahead.
    const Collision& hit = everything->lastEnter;
    EXPECT_EQ(hit.rigidbody, rammerBody);
    EXPECT_EQ(hit.transform, rammer->transform());
    ASSERT_GT(hit.contactCount(), 0);
    EXPECT_GT(hit.GetContact(0).normal.z, 0.5f);
    EXPECT_EQ(hit.GetContact(0).thisCollider, shell->GetComponent<Collider>());
    EXPECT_GT(parked->transform()->position().z, 10.0f);
}

// Handlers that write one shared line per call, to see who was called, in which order, with what.
std::vector<std::string> gCalls;

struct Quiet : Behaviour {  // no contact calls of its own
    int updates = 0;
    void Update() override { ++updates; }
};
struct TriggerOnly : Behaviour {
    void OnTriggerEnter(Collider*) override { gCalls.push_back("trigger"); }
};
struct EnterLog : Behaviour {
    std::string who = "enter";
    void OnCollisionEnter(const Collision& c) override {
        gCalls.push_back(who + ":" + c.gameObject->name() + ":" + std::to_string(c.contactCount()));
    }
};
struct InheritsEnter : EnterLog {  // the base's call is its own
    InheritsEnter() { who = "inherits"; }
};
struct OverridesEnter : EnterLog {
    void OnCollisionEnter(const Collision& c) override { gCalls.push_back("overrides:" + c.gameObject->name()); }
};
struct HiddenStay : Behaviour {  // a call the class keeps private is still made
private:
    void OnCollisionStay(const Collision&) override { gCalls.push_back("hidden:stay"); }
};
struct ExitLog : Behaviour {
    void OnCollisionStay(const Collision&) override { gCalls.push_back("late:stay"); }
    void OnCollisionExit(const Collision& c) override { gCalls.push_back("late:exit:" + c.gameObject->name()); }
};

// Each kind of contact reaches just the behaviours whose class answers it, in component order, however
// they got the call (their own, a base's, a private one), and a handler added mid-contact joins in.
TEST_F(PhysicsTest, ContactCallsReachEveryBehaviourWhoseClassAnswersThemInOrder) {
    gCalls.clear();
    GameObject* ground = Ground();
    ground->AddComponent<OverridesEnter>();
    GameObject* crate = Box("Crate", {0, 0.5f, 0}, {1, 1, 1});  // resting on the ground
    Body(crate, 1.0f);
    auto* quiet = crate->AddComponent<Quiet>();
    crate->AddComponent<TriggerOnly>();
    crate->AddComponent<EnterLog>();
    crate->AddComponent<InheritsEnter>();
    crate->AddComponent<OverridesEnter>();
    crate->AddComponent<HiddenStay>();
    auto* stayBefore = crate->AddComponent<Quiet>();

    RunSteps(1);
    // Ground first (its collider is older), then the crate's behaviours in the order they were added.
    ASSERT_EQ(gCalls.size(), 4u);
    EXPECT_EQ(gCalls[0], "overrides:Crate");
    EXPECT_EQ(gCalls[1].substr(0, 13), "enter:Ground:");
    EXPECT_NE(gCalls[1], "enter:Ground:0") << "the contact points come along";
    EXPECT_EQ(gCalls[2], "inherits:" + gCalls[1].substr(6));
    EXPECT_EQ(gCalls[3], "overrides:Ground");

    gCalls.clear();
    RunSteps(2);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"hidden:stay", "hidden:stay"}));

    gCalls.clear();
    crate->AddComponent<ExitLog>();
    stayBefore->SetEnabled(false);
    RunSteps(1);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"hidden:stay", "late:stay"}));

    gCalls.clear();
    crate->GetComponent<Rigidbody>()->SetUseGravity(false);
    crate->transform()->SetPosition({0, 5, 0});
    RunSteps(1);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"late:exit:Ground"}));
    EXPECT_GT(quiet->updates, 0);
}

TEST_F(PhysicsTest, BodyOfSeveralPartsWithASensorAhead) {
    // A car made of a front and a back box on child objects, with a sensor trigger ahead of it.
    GameObject* car = GameObject::Create("Car");
    car->SetLayer(kCarLayer);
    Box("Front", {0, 0, 1}, {2, 1, 2}, kCarLayer, car->transform());
    Box("Back", {0, 0, -1}, {2, 1, 2}, kCarLayer, car->transform());
    GameObject* sensor = Box("Sensor", {0, 0, 4}, {1, 1, 2}, kCarLayer, car->transform());
    sensor->GetComponent<BoxCollider>()->SetIsTrigger(true);
    auto* sensorLog = sensor->AddComponent<EventLog>();
    Rigidbody* rb = Body(car, 1.0f, false);
    auto* carLog = car->AddComponent<EventLog>();
    car->AddComponent<StepMover>()->step = {0, 0, 0.1f};
    Box("Wall", {0, 0, 10}, {6, 3, 1});

    RunSteps(2);
    EXPECT_NEAR(rb->centerOfMass().z, 0.0f, 1e-5f);  // the two halves balance
    EXPECT_EQ(sensor->GetComponent<Collider>()->attachedRigidbody(), rb);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3{0, 0, -10}, Vector3::forward(), 50.0f, Physics::AllLayers, hit));
    EXPECT_EQ(hit.collider->name(), "Back");
    EXPECT_EQ(hit.rigidbody, rb);

    RunSteps(100);  // the sensor reaches the wall after some 45 steps, the front after some 75
    // The sensor met the wall first, and told both itself and the car's body.
    EXPECT_EQ(sensorLog->others.front(), "Wall");
    ASSERT_GE(carLog->others.size(), 2u);
    EXPECT_EQ(carLog->others[0], "Wall");  // the sensor's enter, heard on the body's object
    EXPECT_EQ(carLog->collisionEnter, 1);
    EXPECT_EQ(carLog->lastEnter.GetContact(0).thisCollider->name(), "Front");
    EXPECT_LT(car->transform()->position().z, 8.0f);  // its front is held near the wall (9.5)
}

TEST_F(PhysicsTest, IgnoredLayersPassThroughWithoutEvents) {
    Box("Floor", {0, -0.5f, 0}, {10, 1, 10}, 11)->AddComponent<EventLog>();
    GameObject* ball = GameObject::Create("Ball");
    ball->SetLayer(12);
    ball->transform()->SetPosition({0, 0.5f, 0});
    ball->AddComponent<SphereCollider>();
    Body(ball);
    auto* log = ball->AddComponent<EventLog>();
    Physics::IgnoreLayerCollision(11, 12);
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(12, 11));
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(11, 11));

    RunSteps(50);
    EXPECT_LT(ball->transform()->position().y, -2.0f);
    EXPECT_EQ(log->collisionEnter, 0);

    Player::Reset();  // a fresh engine collides every layer again
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(11, 12));
}

// ---- shapes and queries

TEST_F(PhysicsTest, ClosestPointFromOutsideAndInside) {
    GameObject* boxObject = GameObject::Create("Box");
    boxObject->transform()->SetPosition({10, 0, 0});
    boxObject->transform()->SetEulerAngles({0, 90, 0});
    boxObject->transform()->SetLocalScale({2, 1, 1});
    auto* box = boxObject->AddComponent<BoxCollider>();
    box->SetSize({2, 4, 6});
    box->SetCenter({0, 1, 0});
    // In the world the box spans x 7..13, y -1..3, z -2..2.
    GameObject* ballObject = GameObject::Create("Ball");
    ballObject->transform()->SetLocalScale({2, 2, 2});
    auto* ball = ballObject->AddComponent<SphereCollider>();
    GameObject* pillObject = GameObject::Create("Pill");
    pillObject->transform()->SetPosition({0, 0, 50});
    auto* pill = pillObject->AddComponent<CapsuleCollider>();
    pill->SetHeight(3);

    struct Case {
        Collider* shape;
        Vector3 from, expected;
    };
    const Case cases[] = {
        {box, {20, 0, 0}, {13, 0, 0}},
        {box, {10, 9, 0}, {10, 3, 0}},
        {box, {10, 1, -9}, {10, 1, -2}},
        {box, {20, 10, 10}, {13, 3, 2}},
        {box, {12, 2, 1.5f}, {12, 2, 1.5f}},  // inside: the point itself
        {ball, {3, 0, 0}, {1, 0, 0}},
        {ball, {0.5f, 0, 0}, {0.5f, 0, 0}},
        {pill, {0, 5, 50}, {0, 1.5f, 50}},
        {pill, {3, 0.5f, 50}, {0.5f, 0.5f, 50}},
        {pill, {0.1f, -1.2f, 50}, {0.1f, -1.2f, 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from.ToString());
        EXPECT_TRUE(Vector3::Approx(c.shape->ClosestPoint(c.from), c.expected, 1e-4f))
            << c.shape->ClosestPoint(c.from).ToString();
    }
    Bounds b = box->bounds();
    EXPECT_TRUE(Vector3::Approx(b.center, {10, 1, 0}));
    EXPECT_TRUE(Vector3::Approx(b.size(), {6, 4, 4}));
}

TEST_F(PhysicsTest, BodyAndSceneryUnderAMovedParentFollowTheParent) {
    GameObject* segment = GameObject::Create("Segment");
    Ground(segment->transform());
    GameObject* car = Box("Traffic", {0, 0.5f, 0}, {2, 1, 4}, kCarLayer, segment->transform());
    Body(car);
    RunSteps(10);
    float restingY = car->transform()->position().y;
    ASSERT_NEAR(restingY, 0.5f, 0.05f);

    segment->transform()->SetPosition({0, 0, 300});
    RunSteps(1);
    EXPECT_NEAR(car->transform()->position().z, 300.0f, 1e-3f);
    RunSteps(30);  // still on its road: the road moved too
    EXPECT_NEAR(car->transform()->position().y, restingY, 0.05f);
    RaycastHit hit;
    ASSERT_TRUE(
        Physics::Raycast(Vector3{30, 5, 320}, Vector3::down(), 10.0f, Physics::DefaultRaycastLayers, hit));
    EXPECT_EQ(hit.collider->name(), "Ground");
}

TEST_F(PhysicsTest, RaycastRespectsLayerMaskAndTriggers) {
    Box("Near", {0, 0, 5}, {2, 2, 1}, 0);
    GameObject* car = Box("Car", {0, 0, 10}, {2, 2, 1}, kCarLayer);
    Rigidbody* carBody = Body(car, 1.0f, false);
    GameObject* pickup = Box("Pickup", {0, 0, 2}, {2, 2, 1}, 0);
    pickup->GetComponent<BoxCollider>()->SetIsTrigger(true);
    Ray ray{{0, 0, 0}, {0, 0, 1}};

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(ray, 100.0f, Physics::DefaultRaycastLayers, hit));
    EXPECT_EQ(hit.collider->name(), "Near");  // the trigger in front is not solid
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    EXPECT_TRUE(Vector3::Approx(hit.normal, {0, 0, -1}, 1e-3f));
    EXPECT_EQ(hit.rigidbody, nullptr);

    ASSERT_TRUE(Physics::Raycast(ray, 100.0f, 1 << kCarLayer, hit));
    EXPECT_EQ(hit.collider->name(), "Car");
    EXPECT_EQ(hit.rigidbody, carBody);
    EXPECT_EQ(hit.transform, car->transform());
    EXPECT_TRUE(Vector3::Approx(hit.point, {0, 0, 9.5f}, 1e-3f));

    EXPECT_FALSE(Physics::Raycast(ray, 9.0f, 1 << kCarLayer, hit));
    EXPECT_FALSE(Physics::Raycast(ray, 100.0f, 1 << 5, hit));
    ASSERT_TRUE(Physics::Raycast(ray, 100.0f, Physics::AllLayers, QueryTriggerInteraction::Collide, hit));
    EXPECT_EQ(hit.collider->name(), "Pickup");
    EXPECT_EQ(Physics::RaycastAll(ray).size(), 2u);
    EXPECT_FALSE(Physics::Raycast(Ray{{0, 0, 10}, {0, 0, 1}}, 100.0f, 1 << kCarLayer, hit));  // starts inside

    // Pointer rays press triggers (a park slot is pressed through its trigger) on the layers asked for.
    SceneRayHit pointer;
    ASSERT_TRUE(SceneRaycast::Cast(ray, 100.0f, Physics::DefaultRaycastLayers, pointer));
    EXPECT_EQ(pointer.object, pickup);
    pickup->SetLayer(2);
    ASSERT_TRUE(SceneRaycast::Cast(ray, 100.0f, Physics::DefaultRaycastLayers, pointer));
    EXPECT_EQ(pointer.object->name(), "Near");
}

// ---- replay and bad input

std::vector<Vector3> RunPileUp() {
    Box("Ground", {0, -0.5f, 0}, {100, 1, 400});
    std::vector<Transform*> cars;
    for (int i = 0; i < 6; ++i) {
        GameObject* car =
            Box("Car" + std::to_string(i), {(i % 3) * 0.3f, 0.5f, i * 3.0f}, {1, 1, 2}, kCarLayer);
        auto* rb = car->AddComponent<Rigidbody>();
        rb->SetMass(1.0f + i * 7.0f);
        auto* mover = car->AddComponent<StepMover>();
        mover->step = {0, 0, i % 2 ? 0.05f : 0.15f};
        mover->pressDown = true;
        cars.push_back(car->transform());
    }
    for (int frame = 0; frame < 200; ++frame) {
        if (frame == 50)
            cars[2]->GetComponent<Rigidbody>()->AddForceAtPosition(
                {400, 0, 0}, cars[2]->position() + Vector3{0, 0.3f, 0.8f});
        Player::Get().Frame(kFrame);
    }
    std::vector<Vector3> out;
    for (Transform* t : cars) {
        out.push_back(t->position());
        out.push_back(t->eulerAngles());
    }
    return out;
}

TEST_F(PhysicsTest, SameRunTwiceGivesTheSamePositions) {
    std::vector<Vector3> first = RunPileUp();
    Player::Reset();
    std::vector<Vector3> second = RunPileUp();
    EXPECT_GT(std::fabs(first[0].x), 0.05f);  // the fast first car was knocked out of its line
    ASSERT_EQ(first.size(), second.size());
    for (size_t i = 0; i < first.size(); ++i)
        EXPECT_EQ(first[i], second[i]) << i;
}

TEST_F(PhysicsTest, BadInputIsRefusedWithALogLineAndTheWorldGoesOn) {
    std::vector<std::string> errors;
    int sink = Log::AddSink([&](LogLevel level, const std::string& line) {
        if (level == LogLevel::Error) errors.push_back(line);
    });
    Log::SetEcho(false);
    Ground();
    GameObject* car = Box("BadCar", {0, 0.5f, 0}, {2, 1, 4}, kCarLayer);
    Rigidbody* rb = Body(car, 5.0f);
    GameObject* witness = Box("Witness", {10, 5, 0}, {1, 1, 1});
    Rigidbody* witnessBody = Body(witness);
    RunSteps(2);

    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (float mass : {0.0f, -3.0f, nan})
        rb->SetMass(mass);
    rb->AddForce({nan, 0, 0});
    rb->AddForceAtPosition({1, 0, 0}, {0, nan, 0});
    rb->SetVelocity({0, nan, 0});
    rb->MovePosition({nan, 0, 0});
    car->GetComponent<BoxCollider>()->SetSize({-1, 1, 1});
    rb->AddForce({3e38f, 0, 0});
    rb->AddForce({3e38f, 0, 0});  // overflows together with the first
    RunSteps(10);

    Log::SetEcho(true);
    Log::RemoveSink(sink);
    EXPECT_GE(errors.size(), 9u);
    for (const std::string& e : errors)
        EXPECT_NE(e.find("BadCar"), std::string::npos) << e;
    EXPECT_EQ(rb->mass(), 5.0f);
    EXPECT_EQ(car->GetComponent<BoxCollider>()->size(), (Vector3{2, 1, 4}));
    Vector3 p = car->transform()->position();
    EXPECT_TRUE(p.IsFinite());
    EXPECT_NEAR(p.x, 0.0f, 1e-3f);
    EXPECT_NEAR(p.y, 0.5f, 0.05f);
    EXPECT_TRUE(rb->velocity().IsFinite());
    // The other body kept falling as if nothing happened.
    EXPECT_LT(witness->transform()->position().y, 5.0f);
    EXPECT_TRUE(witnessBody->velocity().IsFinite());
}

TEST_F(PhysicsTest, BodyThatBlowsUpIsPutBackWhereItWas) {
    std::vector<std::string> errors;
    int sink = Log::AddSink([&](LogLevel level, const std::string& line) {
        if (level == LogLevel::Error) errors.push_back(line);
    });
    Log::SetEcho(false);
    GameObject* rocket = Box("Rocket", {0, 0, 0}, {1, 1, 1});
    Rigidbody* rb = Body(rocket, 1e-6f, false);
    RunSteps(1);
    rb->AddForce({3e38f, 0, 0});  // finite, but far too much for Bullet's floats
    rb->AddTorque({3e38f, 3e38f, 0});
    RunSteps(3);
    Log::SetEcho(true);
    Log::RemoveSink(sink);

    EXPECT_TRUE(rocket->transform()->position().IsFinite());
    EXPECT_TRUE(rb->velocity().IsFinite());
    EXPECT_TRUE(rb->angularVelocity().IsFinite());
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.front().find("Rocket"), std::string::npos);
}

// ---- joints

TEST_F(PhysicsTest, HingeMotorSpinsItsWheelToTheTargetSpeed) {
    GameObject* wheel = GameObject::Create("Wheel");
    wheel->transform()->SetPosition({0, 3, 0});
    wheel->AddComponent<SphereCollider>();
    Body(wheel, 1.0f, true)->SetAngularDrag(0);
    auto* hinge = wheel->AddComponent<HingeJoint>();
    hinge->SetAxis({1, 0, 0});
    hinge->SetUseMotor(true);
    hinge->SetMotor({90.0f, 50.0f, false});

    RunSteps(50);
    Vector3 w = wheel->GetComponent<Rigidbody>()->angularVelocity();
    EXPECT_NEAR(w.x, 90.0f * Mathf::Deg2Rad, 0.05f);
    EXPECT_NEAR(w.y, 0.0f, 1e-3f);
    EXPECT_NEAR(w.z, 0.0f, 1e-3f);
    EXPECT_TRUE(Vector3::Approx(wheel->transform()->position(), {0, 3, 0}, 1e-2f));  // held by its hinge
}

TEST_F(PhysicsTest, HingeSpringTurnsToItsTargetAndLimitsHold) {
    auto makeWheel = [](const std::string& name, float x, bool limited) {
        GameObject* wheel = GameObject::Create(name);
        wheel->transform()->SetPosition({x, 0, 0});
        wheel->AddComponent<SphereCollider>();
        Body(wheel, 1.0f, false);
        auto* hinge = wheel->AddComponent<HingeJoint>();
        hinge->SetUseSpring(true);
        hinge->SetSpring({40.0f, 4.0f, 30.0f});
        hinge->SetUseLimits(limited);
        hinge->SetLimits({-10.0f, 10.0f});
        return wheel;
    };
    GameObject* free = makeWheel("Free", 0, false);
    GameObject* held = makeWheel("Held", 5, true);
    RunSteps(200);
    EXPECT_NEAR(Mathf::DeltaAngle(0, free->transform()->eulerAngles().x), 30.0f, 1.0f);
    EXPECT_NEAR(Mathf::DeltaAngle(0, held->transform()->eulerAngles().x), 10.0f, 1.0f);
}

}  // namespace
