#pragma once
// A keyboard-driven physical truck on hinge-jointed wheels: steering springs on the front (and,
// with allWheelTurn, the rear) steering hinges, wheel motors for the throttle, brakes by freezing
// the wheels' spin, extra down force while grounded, and an engine sound whose pitch follows the
// speed. No driving mode uses it: the modes move their cars with their own movers; a scene that
// carries it gets a truck driven with the arrow keys or WASD and Space to brake.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/media/AudioSource.h"
#include "engine/media/ParticleSystem.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Rigidbody.h"

class MonsterTruckController : public eng::Behaviour {
public:
    float torque = 0;
    float angularSpeed = 100;
    float MaxTurnAngle = 0;
    float downForce = 0;
    bool allWheelDrive = true;
    bool allWheelTurn = false;
    bool allWheelBrake = true;
    float Raydistance = 0;
    float skidWidth = 0.5f;
    int drivable = ~0;
    eng::Ref<eng::Transform> centerOfMass;
    // The front pair first, then the rear pair.
    std::vector<eng::Ref<eng::HingeJoint>> steeringJoint;
    std::vector<eng::Ref<eng::HingeJoint>> wheelJoints;
    eng::Ref<eng::AudioSource> engineSound;
    float minPitch = 0;
    float maxPitch = 0;
    eng::Ref<eng::Rigidbody> rb;
    float horizontalInput = 0;
    float verticalInput = 0;

    // The keyboard's axes: "Horizontal" (A/D, arrows), "Vertical" (W/S, arrows), "Jump" (Space);
    // each -1, 0 or 1.
    static float Axis(const char* name);

    void Start() override;
    void FixedUpdate() override;
    void Update() override;
    void OnCollisionEnter(const eng::Collision& c) override;
    void OnCollisionExit(const eng::Collision& c) override;

    bool Grounded() const;

private:
    void Steer();
    void Drive(bool braking);
    void Brake(bool braking);
};

// Tyre smoke: stopped when made, played and stopped by whoever drives the wheel.
class TireSmoke : public eng::Behaviour {
public:
    eng::Ref<eng::ParticleSystem> smoke;

    void Awake() override;
    void playSmoke();
    void stopSmoke();
};
