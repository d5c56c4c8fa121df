/*
 * Reads the keys once per physics step and turns them into joint and body settings, then sets the
 * engine sound in Update from the resulting motion. FixedUpdate stores the axes before Steer and
 * Drive use them, and Update reuses the stored throttle. Joints are told apart by index alone: 0
 * and 1 are the front pair in both lists. Empty joint, body and sound references are skipped, so a
 * truck with such parts unset still runs.
 */
#include "road/MonsterTruckController.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/physics/Physics.h"
#include "engine/ui/Input.h"

namespace {
constexpr float kThrottleDeadZone = 0.05f;
constexpr float kBrakeAxis = 0.1f;
constexpr float kVolumeStep = 0.01f;

float KeyPair(eng::KeyCode minus, eng::KeyCode altMinus, eng::KeyCode plus, eng::KeyCode altPlus) {
    using eng::Input;
    float v = 0;
    if (Input::GetKey(plus) || Input::GetKey(altPlus)) v += 1;
    if (Input::GetKey(minus) || Input::GetKey(altMinus)) v -= 1;
    return v;
}

eng::Rigidbody* BodyOf(const eng::Ref<eng::HingeJoint>& joint) {
    return joint ? joint->gameObject()->GetComponent<eng::Rigidbody>() : nullptr;
}
}  // namespace

float MonsterTruckController::Axis(const char* name) {
    using eng::KeyCode;
    if (std::strcmp(name, "Horizontal") == 0)
        return KeyPair(KeyCode::A, KeyCode::LeftArrow, KeyCode::D, KeyCode::RightArrow);
    if (std::strcmp(name, "Vertical") == 0)
        return KeyPair(KeyCode::S, KeyCode::DownArrow, KeyCode::W, KeyCode::UpArrow);
    if (std::strcmp(name, "Jump") == 0) return eng::Input::GetKey(KeyCode::Space) ? 1.0f : 0.0f;
    return 0;
}

void MonsterTruckController::Start() {
    rb = gameObject()->GetComponent<eng::Rigidbody>();
    // The centre of mass starts at the body's origin; OnCollisionEnter moves it to the
    // centerOfMass marker and OnCollisionExit puts it back.
    if (rb) rb->SetCenterOfMass(eng::Vector3::zero());
}

bool MonsterTruckController::Grounded() const {
    eng::RaycastHit hit;
    return eng::Physics::Raycast(transform()->position(), -transform()->up(), Raydistance, drivable, hit);
}

void MonsterTruckController::FixedUpdate() {
    horizontalInput = Axis("Horizontal");
    verticalInput = Axis("Vertical");
    const bool braking = Axis("Jump") > kBrakeAxis;
    Steer();
    Drive(braking);
    Brake(braking);
    if (rb && Grounded()) rb->AddForce(eng::Vector3::down() * downForce);
}

void MonsterTruckController::Steer() {
    for (size_t i = 0; i < steeringJoint.size(); ++i) {
        eng::HingeJoint* joint = steeringJoint[i].get();
        if (!joint) continue;
        const bool front = i < 2;
        if (!front && !allWheelTurn) continue;
        eng::JointSpring spring = joint->spring();
        // Rear wheels turn the opposite way by half: with MaxTurnAngle 30 and full right input the
        // front goes to 30 and the rear to -15.
        spring.targetPosition = horizontalInput * MaxTurnAngle * (front ? 1.0f : -0.5f);
        joint->SetSpring(spring);
    }
}

void MonsterTruckController::Drive(bool braking) {
    // The motor has force only with forward throttle and no brake, so it does not work against the
    // wheels that Brake freezes.
    const float force = verticalInput > kThrottleDeadZone && !braking ? torque : 0.0f;
    for (size_t i = 0; i < wheelJoints.size(); ++i) {
        eng::HingeJoint* joint = wheelJoints[i].get();
        if (!joint || (!allWheelDrive && i < 2)) continue;
        eng::JointMotor motor = joint->motor();
        motor.targetVelocity = angularSpeed * verticalInput;
        motor.force = force;
        joint->SetMotor(motor);
    }
}

void MonsterTruckController::Brake(bool braking) {
    for (size_t i = 0; i < wheelJoints.size(); ++i) {
        if (!allWheelBrake && i < 2) continue;
        // Runs on each physics step, so with the brake released it keeps setting None, which also
        // drops any other constraint on the wheel's body. The body is looked up on the joint's own
        // object.
        if (eng::Rigidbody* wheel = BodyOf(wheelJoints[i]))
            wheel->SetConstraints(braking ? eng::RigidbodyConstraints::FreezeRotationX : eng::RigidbodyConstraints::None);
    }
}

void MonsterTruckController::OnCollisionEnter(const eng::Collision& /*c*/) {
    // localPosition is measured from the marker's parent, so the marker has to be a direct child
    // of the truck to name the right point.
    if (rb && centerOfMass) rb->SetCenterOfMass(centerOfMass->localPosition());
}

void MonsterTruckController::OnCollisionExit(const eng::Collision& /*c*/) {
    if (rb) rb->SetCenterOfMass(eng::Vector3::zero());
}

void MonsterTruckController::Update() {
    if (!engineSound || !rb) return;
    const float v = transform()->InverseTransformDirection(rb->velocity()).z;
    const float w = rb->angularVelocity().magnitude();
    // Forward speed 10, no spin and full throttle give |10 + 20| / 50 = 0.6; with pitch limits 0.5
    // and 1.5 the pitch is then 1.1. The cap at 1 keeps it from passing maxPitch.
    const float revs = std::min(std::fabs(v + (w / 10 + verticalInput) * 20) / 50, 1.0f);
    // std::min returns its first argument when that is NaN, so a velocity that is not a number
    // would get through the cap without this test.
    if (std::isfinite(revs)) engineSound->SetPitch(minPitch + revs * (maxPitch - minPitch));
    using eng::Input;
    const float goal = Input::GetKey(eng::KeyCode::W) || Input::GetKey(eng::KeyCode::S) ? 1.0f : 0.5f;
    const float volume = engineSound->volume();
    // The volume moves 0.01 per call, about 50 calls from 0.5 to 1, and snaps to the goal when
    // within one step so it does not swing around it.
    if (std::fabs(goal - volume) <= kVolumeStep)
        engineSound->SetVolume(goal);
    else
        engineSound->SetVolume(volume + (goal > volume ? kVolumeStep : -kVolumeStep));
}

void TireSmoke::Awake() {
    // A system assigned beforehand wins over the one on the same object.
    if (!smoke) smoke = gameObject()->GetComponent<eng::ParticleSystem>();
    if (smoke) smoke->Stop();
}

void TireSmoke::playSmoke() {
    if (smoke) smoke->Play();
}

void TireSmoke::stopSmoke() {
    if (smoke) smoke->Stop();
}

CARLOT_REGISTER_COMPONENT(MonsterTruckController,
                          .Field("torque", &MonsterTruckController::torque)
                              .Field("angularSpeed", &MonsterTruckController::angularSpeed)
                              .Field("MaxTurnAngle", &MonsterTruckController::MaxTurnAngle)
                              .Field("downForce", &MonsterTruckController::downForce)
                              .Field("allWheelDrive", &MonsterTruckController::allWheelDrive)
                              .Field("allWheelTurn", &MonsterTruckController::allWheelTurn)
                              .Field("allWheelBrake", &MonsterTruckController::allWheelBrake)
                              .Field("Raydistance", &MonsterTruckController::Raydistance)
                              .Field("skidWidth", &MonsterTruckController::skidWidth)
                              .Field("drivable", &MonsterTruckController::drivable)
                              .Field("centerOfMass", &MonsterTruckController::centerOfMass)
                              .Field("steeringJoint", &MonsterTruckController::steeringJoint)
                              .Field("wheelJoints", &MonsterTruckController::wheelJoints)
                              .Field("engineSound", &MonsterTruckController::engineSound)
                              .Field("minPitch", &MonsterTruckController::minPitch)
                              .Field("maxPitch", &MonsterTruckController::maxPitch))
CARLOT_REGISTER_COMPONENT(TireSmoke, .Field("smoke", &TireSmoke::smoke))
