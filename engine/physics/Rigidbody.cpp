/*
 * Holds a body's settings, checks what scripts write to it and gathers their pushes and moves
 * until the physics step takes them. Setters turn away non-finite input through Refuse before any
 * state changes. Velocities live in two places: in Bullet's body while the slot is in the world,
 * otherwise in the fields here. Changes that Bullet must hear of are passed to the World if one
 * exists, after the field is stored.
 */
#include "engine/physics/Rigidbody.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"

namespace eng {
namespace {

// Zeroes the frozen axes, taking the position or the rotation flags: with FreezePositionY set, (1,
// 2, 3) becomes (1, 0, 3) when rotation is false and stays as it is when true.
Vector3 Masked(const Vector3& v, RigidbodyConstraints c, bool rotation) {
    using RC = RigidbodyConstraints;
    RC fx = rotation ? RC::FreezeRotationX : RC::FreezePositionX;
    RC fy = rotation ? RC::FreezeRotationY : RC::FreezePositionY;
    RC fz = rotation ? RC::FreezeRotationZ : RC::FreezePositionZ;
    return {HasFlag(c, fx) ? 0.0f : v.x, HasFlag(c, fy) ? 0.0f : v.y, HasFlag(c, fz) ? 0.0f : v.z};
}

btVector3 Bt(const Vector3& v) {
    return {v.x, v.y, v.z};
}
Vector3 Eng(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}

}  // namespace

// The world's slot holds a plain pointer to this component, so it must be told before the memory
// goes. Existing() keeps teardown from creating a world just to leave it.
Rigidbody::~Rigidbody() {
    if (auto* w = detail::World::Existing()) w->Disable(this);
}

void Rigidbody::OnEnable() {
    detail::World::Get().Enable(this);
}

void Rigidbody::OnDisable() {
    if (auto* w = detail::World::Existing()) w->Disable(this);
}

// Returns true when the value is refused, so callers return at once. The text is only read during
// the call, which lets them pass a temporary string.
bool Rigidbody::Refuse(bool ok, std::string_view what) const {
    if (ok) return false;
    std::string line = "rigid body of " + name() + ": refused ";
    line.append(what);
    line += "; it keeps its last valid state";
    Log::Error(line);
    return true;
}

void Rigidbody::SetMass(float mass) {
    if (Refuse(std::isfinite(mass) && mass > 0, "mass " + std::to_string(mass))) return;
    mass_ = mass;
    if (auto* w = detail::World::Existing()) w->PropertiesChanged(this);
}

void Rigidbody::SetDrag(float drag) {
    if (Refuse(std::isfinite(drag) && drag >= 0, "drag " + std::to_string(drag))) return;
    drag_ = drag;
}

void Rigidbody::SetAngularDrag(float drag) {
    if (Refuse(std::isfinite(drag) && drag >= 0, "angular drag " + std::to_string(drag))) return;
    angularDrag_ = drag;
}

void Rigidbody::SetUseGravity(bool use) {
    useGravity_ = use;
    if (auto* w = detail::World::Existing()) w->PropertiesChanged(this);
}

void Rigidbody::SetIsKinematic(bool kinematic) {
    if (kinematic == isKinematic_) return;
    // Has to run before StructureChanged. While kinematic, SetVelocity stores its value without
    // handing it to Bullet, so the kept fields may differ from the real motion; they are
    // overwritten with Bullet's velocities, and fresh makes the body take them up again.
    if (!kinematic && slot_ && slot_->inWorld) {
        // A body let go keeps the speed its last moves gave it.
        velocity_ = velocity();
        angularVelocity_ = angularVelocity();
        slot_->fresh = true;
    }
    isKinematic_ = kinematic;
    if (auto* w = detail::World::Existing()) w->StructureChanged(this);
}

void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
    constraints_ = constraints;
    velocity_ = Masked(velocity_, constraints_, false);
    angularVelocity_ = Masked(angularVelocity_, constraints_, true);
    if (auto* w = detail::World::Existing()) w->PropertiesChanged(this);
}

Vector3 Rigidbody::velocity() const {
    if (slot_ && slot_->inWorld) return Eng(slot_->body->getLinearVelocity());
    return velocity_;
}

void Rigidbody::SetVelocity(const Vector3& v) {
    if (Refuse(v.IsFinite(), "a non-finite velocity")) return;
    velocity_ = Masked(v, constraints_, false);
    if (!slot_ || !slot_->inWorld || slot_->kinematic) return;
    // Wakes the body only if the velocity really changes, so a script that writes the same value
    // every step doesn't keep it from sleeping.
    if (slot_->body->getLinearVelocity() != Bt(velocity_)) slot_->body->activate();
    slot_->body->setLinearVelocity(Bt(velocity_));
}

bool Rigidbody::IsSleeping() const {
    return slot_ && slot_->inWorld && slot_->body->getActivationState() == ISLAND_SLEEPING;
}

Vector3 Rigidbody::angularVelocity() const {
    if (slot_ && slot_->inWorld) return Eng(slot_->body->getAngularVelocity());
    return angularVelocity_;
}

void Rigidbody::SetAngularVelocity(const Vector3& w) {
    if (Refuse(w.IsFinite(), "a non-finite angular velocity")) return;
    angularVelocity_ = Masked(w, constraints_, true);
    if (!slot_ || !slot_->inWorld || slot_->kinematic) return;
    if (slot_->body->getAngularVelocity() != Bt(angularVelocity_)) slot_->body->activate();
    slot_->body->setAngularVelocity(Bt(angularVelocity_));
}

// A centre set by script wins at once, even before the world has handled the change. Without one
// it is the slot's value, or zero while there is no slot.
Vector3 Rigidbody::centerOfMass() const {
    if (comSet_) return comOverride_;
    return slot_ ? slot_->com : Vector3{};
}

void Rigidbody::SetCenterOfMass(const Vector3& local) {
    if (Refuse(local.IsFinite(), "a non-finite centre of mass")) return;
    comSet_ = true;
    comOverride_ = local;
    if (auto* w = detail::World::Existing()) w->StructureChanged(this);
}

void Rigidbody::ResetCenterOfMass() {
    comSet_ = false;
    if (auto* w = detail::World::Existing()) w->StructureChanged(this);
}

Vector3 Rigidbody::worldCenterOfMass() const {
    return transform()->position() + transform()->rotation() * centerOfMass();
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    if (Refuse(force.IsFinite(), "a non-finite force")) return;
    switch (mode) {
        case ForceMode::Force:
            force_ += force;
            break;
        case ForceMode::Acceleration:
            // Scaled by the mass at the time of the call: 3 on a body of mass 2 adds a force of 6.
            // A later SetMass doesn't alter what is already summed.
            force_ += force * mass_;
            break;
        case ForceMode::Impulse:
            impulse_ += force;
            break;
        case ForceMode::VelocityChange:
            velocityChange_ += force;
            break;
    }
    // Finite pushes can still add up to infinity, so the sums are checked after adding as well as
    // the input before.
    if (!(force_.IsFinite() && impulse_.IsFinite() && velocityChange_.IsFinite())) {
        Log::Error("rigid body of " + name() + ": forces overflowed; this step's forces are dropped");
        force_ = impulse_ = velocityChange_ = Vector3{};
    }
}

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode) {
    if (Refuse(force.IsFinite() && position.IsFinite(), "a non-finite force or point")) return;
    bool instant = mode == ForceMode::Impulse || mode == ForceMode::VelocityChange;
    // Both mass-free modes become a real force or impulse here, because the turn below needs one.
    // VelocityChange therefore lands in impulse_, not in velocityChange_ as in AddForce.
    Vector3 f =
        (mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange) ? force * mass_ : force;
    // Lever arm times force, both in world space: a push of (0, 10, 0) one unit along x from the
    // centre of mass gives a turn of (0, 0, 10).
    Vector3 turn = Vector3::Cross(position - worldCenterOfMass(), f);
    if (Refuse(f.IsFinite() && turn.IsFinite(), "a force too large to apply")) return;
    if (instant) {
        impulse_ += f;
        angularImpulse_ += turn;
    } else {
        force_ += f;
        torque_ += turn;
    }
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    if (Refuse(torque.IsFinite(), "a non-finite torque")) return;
    switch (mode) {
        case ForceMode::Force:
            torque_ += torque;
            break;
        case ForceMode::Acceleration:
            // Unlike linear acceleration this can't be turned into a torque with the mass alone,
            // as it depends on the inertia, so it keeps its own sum.
            angularAcceleration_ += torque;
            break;
        case ForceMode::Impulse:
            angularImpulse_ += torque;
            break;
        case ForceMode::VelocityChange:
            angularVelocityChange_ += torque;
            break;
    }
}

void Rigidbody::MovePosition(const Vector3& position) {
    if (Refuse(position.IsFinite(), "a non-finite position")) return;
    // The flag marks a pending move, since any position, zero included, is a valid target. A
    // second call before the step replaces the first.
    hasMovePosition_ = true;
    movePosition_ = position;
}

void Rigidbody::MoveRotation(const Quaternion& rotation) {
    if (Refuse(rotation.IsFinite(), "a non-finite rotation")) return;
    hasMoveRotation_ = true;
    moveRotation_ = rotation.normalized();
}

}  // namespace eng
