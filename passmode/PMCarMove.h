#pragma once
// The cars of a Pass run. PMCarMove is the mover every Pass car shares (a step along its forward
// each physics step, the extra downward push, the wreck flags); PassCarMove is the player's car
// with its fuel clock, boost, lane shift, durability and crash; PassCarPreMove drives the car out
// of its park slot onto the road; the two triggers on the car model watch the traffic around it.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Tween.h"

namespace eng {
class Collider;
class GameObject;
class Transform;
}  // namespace eng
class CarSmoke;
class PassCarMove;

// The physics layers of the Pass road.
namespace PMLayers {
constexpr int PlayerCar = 13;
constexpr int Traffic = 14;
}  // namespace PMLayers

class PMCarMove : public eng::Behaviour {
public:
    // Extra downward push, times the mass, every physics step.
    static constexpr float kDownForce = 20.0f;
    // Wrecked cars fly no faster than this along any axis.
    static constexpr float kWreckSpeed = 70.0f;

    float MoveSpeed = 0.35f;
    bool InMoving = false;
    eng::Ref<eng::Rigidbody> Rig;
    bool BeColliderInCurFrame = false;
    bool Broken = false;

    // Each component of the body's velocity held within [min, max].
    void SetRigClampSpeed(float min, float max);
    void SetRigClampSpeed() { SetRigClampSpeed(-kWreckSpeed, kWreckSpeed); }

    void Awake() override;
    void FixedUpdate() override;

    // The Pass mover of a collider's car: on the collider's object or above it.
    static PMCarMove* Of(const eng::Collider* collider);
    static PMCarMove* Of(const eng::Transform* transform);

protected:
    void StepForward(float distance);
    void PressDown();
    // One physics step of force k x (side x a + dir x b + up x h) at a world point.
    void Push(float k, const eng::Vector3& side, float a, const eng::Vector3& dir, float b, float h,
              const eng::Vector3& point);
};

// The trigger ahead of the player's car that would list the traffic about to be hit. Nothing adds
// to the list, so the brake it stands for never happens.
class AiCarWillCollideTrigger : public eng::Behaviour {
public:
    std::vector<eng::Ref<eng::GameObject>> Cars;

    bool WillCollide() const { return !Cars.empty(); }
    void Init() { Cars.clear(); }
    void Show();
    void Close();
    void OnTriggerExit(eng::Collider* other) override;
};

// The trigger along the player's car that scores the oncoming cars it passes, and whose look-ahead
// ray opens the slow-down guide the first time the player boosts toward one.
class NearlyCollideTrigger : public eng::Behaviour {
public:
    static constexpr float kRayRaise = 0.8f;
    static constexpr float kRayLength = 7.5f;
    static constexpr float kBackOffset = 2.0f;

    eng::Ref<PassCarMove> MoveInfo;

    void FixedUpdate() override;
    void OnTriggerExit(eng::Collider* other) override;
};

class PassCarMove : public PMCarMove {
public:
    static constexpr float NormalSpeed = 0.45f;
    static constexpr float MaxSpeed = 0.9f;
    static constexpr float BrakeSpeed = 0.25f;
    static constexpr float kSpeedStep = 0.01f;
    static constexpr float kShiftShare = 0.1f;     // of the lane shift still to go, every step
    static constexpr float kLowFuel = 3.0f;        // seconds left when the warning sounds
    static constexpr float kCoastSeconds = 3.0f;   // from running out of fuel to standing still
    static constexpr float kPickupFuel = 25.0f;    // seconds a pickup gives
    static constexpr float kHitDamage = 30.0f;

    eng::Ref<AiCarWillCollideTrigger> AiCarCollideEvent;
    float LocalLeftMoveDistanceOnSpeedUp = 6.0f;
    float LocalLeftMovedDistance = 0.0f;
    eng::Ref<eng::GameObject> BoostEffect;
    eng::Ref<::CarSmoke> CarSmokeEffect;
    std::string PlayerCarId;
    std::function<void()> OnCollideAct;
    bool InSpeedUp = false;
    float CarBlood = 0, LeftBlood = 0;
    float CarOil = 0, LeftOil = 0;
    float OutOilSpeedRate = 1.0f;
    bool InCoutingTime = false;
    eng::Tween OutTimeTween;

    void InitStart(const eng::Vector3& position, const eng::Vector3& angles, float oil, float blood);
    void InitPreMove();
    void InitPlay();
    void OnSpeedUp();
    void OnSpeedDown();
    // Starts the coast to a stop when the car still has fuel; true then.
    bool SetStop();
    void AddOilOnTiggerOilBuff();
    void AddOilOnNearlyCollide(float rate);

    float OilRate() const { return CarOil > 0 ? LeftOil / CarOil : 1.0f; }
    float BloodRate() const { return CarBlood > 0 ? LeftBlood / CarBlood : 1.0f; }

    void FixedUpdate() override;
    void Update() override;
    void LateUpdate() override;
    void OnCollisionEnter(const eng::Collision& collision) override;

private:
    void StartCoast();
    void EndBoost();
    void ShowSmoke();
};

// Drives the run's car out of its park slot along +z and turns it left onto the road (toward -x).
class PassCarPreMove : public eng::Behaviour {
public:
    static constexpr float kSpeed = 0.45f;
    static constexpr float kTurnDone = 0.996f;

    float TargetZPosition = 30.0f;
    float ChangeDirectionDistance = 8.0f;
    eng::Ref<eng::Transform> MoveTrf;
    bool PreMoveCompleted = false;
    std::function<void(eng::Transform*)> CompletedAct;

    void Init(eng::Transform* trf, std::function<void(eng::Transform*)> completedAct);
    void FixedUpdate() override;
    void Update() override;
};
