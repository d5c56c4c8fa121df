/*
 * Keeps the local measures of a collider and works out its shape in the world on demand. Setters
 * refuse bad values, store good ones and call ShapeChanged, which passes the change to the physics
 * world if there is one. Queries start from worldShape, which combines the transform with the
 * sizes that the derived class gives in ScaledShape; bounds and ClosestPoint then need only the
 * shape's kind and never the object's scale. Enabling enters the collider in the world; disabling
 * and destruction take it out.
 */
#include "engine/physics/Collider.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace eng {
namespace {

Vector3 Abs(const Vector3& v) {
    return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}

float MaxOf(const Vector3& v) {
    return std::fmax(v.x, std::fmax(v.y, v.z));
}

Vector3 AxisVector(int axis) {
    return axis == 0 ? Vector3::right() : (axis == 2 ? Vector3::forward() : Vector3::up());
}

}  // namespace

// The derived part is already gone here, so Disable must not ask for the shape: ScaledShape is
// pure at this level.
Collider::~Collider() {
    if (auto* w = detail::World::Existing()) w->Disable(this);
}

void Collider::OnEnable() {
    detail::World::Get().Enable(this);
}

void Collider::OnDisable() {
    if (auto* w = detail::World::Existing()) w->Disable(this);
}

void Collider::SetIsTrigger(bool trigger) {
    if (trigger == isTrigger_) return;
    isTrigger_ = trigger;
    // The shape is the same, but the world learns of the new trigger state by this route too.
    ShapeChanged();
}

void Collider::SetCenter(const Vector3& c) {
    if (!c.IsFinite()) {
        Log::Error("collider of " + name() + ": refused a non-finite centre");
        return;
    }
    center_ = c;
    ShapeChanged();
}

void Collider::ShapeChanged() {
    if (auto* w = detail::World::Existing()) w->ShapeChanged(this);
}

// Zero is allowed; negative, infinite and NaN values are logged and refused, and the setters then
// keep the old size.
bool Collider::CheckSize(float value, const char* what) const {
    if (std::isfinite(value) && value >= 0) return true;
    Log::Error("collider of " + name() + ": refused " + what + " " + std::to_string(value));
    return false;
}

Rigidbody* Collider::attachedRigidbody() const {
    // Either pointer being set means the world holds this collider, so Existing() is used without
    // a null test. Otherwise the search below starts at the own object and passes over disabled
    // bodies.
    if (body_ || slot_) return detail::World::Existing()->AttachedBody(this);
    for (Transform* t = transform(); t; t = t->parent()) {
        Rigidbody* rb = t->gameObject()->GetComponent<Rigidbody>();
        if (rb && rb->isActiveAndEnabled()) return rb;
    }
    return nullptr;
}

Collider::WorldShape Collider::worldShape() const {
    Transform* t = transform();
    // Absolute scale keeps sizes positive on mirrored objects: a scale of -2 doubles the size. The
    // centre below still goes through the signed transform.
    WorldShape ws = ScaledShape(Abs(t->lossyScale()));
    ws.center = t->TransformPoint(center_);
    ws.rotation = t->rotation();
    return ws;
}

Bounds Collider::bounds() const {
    WorldShape ws = worldShape();
    Vector3 extents;
    switch (ws.kind) {
        case Kind::Box:
            // Adds up how far each rotated half edge reaches along the world axes. Half extents
            // (1, 2, 3) turned 90 degrees about z give (2, 1, 3).
            extents = Abs(ws.rotation * Vector3{ws.halfExtents.x, 0, 0}) +
                      Abs(ws.rotation * Vector3{0, ws.halfExtents.y, 0}) +
                      Abs(ws.rotation * Vector3{0, 0, ws.halfExtents.z});
            break;
        case Kind::Sphere:
            extents = {ws.radius, ws.radius, ws.radius};
            break;
        case Kind::Capsule:
            extents = Abs(ws.rotation * (AxisVector(ws.axis) * ws.halfSegment)) +
                      Vector3{ws.radius, ws.radius, ws.radius};
            break;
    }
    return Bounds(ws.center, extents * 2.0f);
}

Vector3 Collider::ClosestPoint(const Vector3& point) const {
    WorldShape ws = worldShape();
    // Undoes only position and rotation, because the sizes in ws are already scaled.
    Vector3 local = Quaternion::Inverse(ws.rotation) * (point - ws.center);
    Vector3 nearest;
    switch (ws.kind) {
        case Kind::Box: {
            const Vector3& h = ws.halfExtents;
            nearest = {Mathf::Clamp(local.x, -h.x, h.x), Mathf::Clamp(local.y, -h.y, h.y),
                       Mathf::Clamp(local.z, -h.z, h.z)};
            // Inside the box clamping changes nothing; returning the given point avoids rounding
            // from the way there and back.
            if (nearest == local) return point;
            break;
        }
        case Kind::Sphere: {
            float d = local.magnitude();
            if (d <= ws.radius) return point;
            // Here d is greater than a radius of at least 0, so the division is sound. Radius 2
            // and local (4, 0, 0) give (2, 0, 0).
            nearest = local * (ws.radius / d);
            break;
        }
        case Kind::Capsule: {
            Vector3 axis = AxisVector(ws.axis);
            // The nearest point on the line between the cap centres; from there the capsule is
            // handled like a sphere.
            Vector3 onSegment =
                axis * Mathf::Clamp(Vector3::Dot(local, axis), -ws.halfSegment, ws.halfSegment);
            Vector3 away = local - onSegment;
            float d = away.magnitude();
            if (d <= ws.radius) return point;
            nearest = onSegment + away * (ws.radius / d);
            break;
        }
    }
    return ws.center + ws.rotation * nearest;
}

// ---- shapes

void BoxCollider::SetSize(const Vector3& s) {
    // All three are checked before size_ changes, so a bad one leaves the whole size as it was.
    if (!CheckSize(s.x, "box width") || !CheckSize(s.y, "box height") || !CheckSize(s.z, "box depth")) return;
    size_ = s;
    ShapeChanged();
}

Collider::WorldShape BoxCollider::ScaledShape(const Vector3& absScale) const {
    WorldShape ws;
    ws.kind = Kind::Box;
    ws.halfExtents = Vector3::Scale(size_, absScale) * 0.5f;
    return ws;
}

void SphereCollider::SetRadius(float r) {
    if (!CheckSize(r, "sphere radius")) return;
    radius_ = r;
    ShapeChanged();
}

Collider::WorldShape SphereCollider::ScaledShape(const Vector3& absScale) const {
    WorldShape ws;
    ws.kind = Kind::Sphere;
    // The largest scale counts, so the shape stays a sphere: radius 0.5 at scale (1, 3, 2) gives
    // 1.5.
    ws.radius = radius_ * MaxOf(absScale);
    return ws;
}

void CapsuleCollider::SetRadius(float r) {
    if (!CheckSize(r, "capsule radius")) return;
    radius_ = r;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float h) {
    if (!CheckSize(h, "capsule height")) return;
    height_ = h;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int axis) {
    // ScaledShape uses the direction as an index into the scale, so it must stay within 0 to 2.
    if (axis < 0 || axis > 2) {
        Log::Error("capsule of " + name() + ": refused direction " + std::to_string(axis) +
                   " (0 x, 1 y, 2 z)");
        return;
    }
    direction_ = axis;
    ShapeChanged();
}

Collider::WorldShape CapsuleCollider::ScaledShape(const Vector3& absScale) const {
    WorldShape ws;
    ws.kind = Kind::Capsule;
    ws.axis = direction_;
    float across = 0;
    for (int i = 0; i < 3; ++i)
        if (i != direction_) across = std::fmax(across, absScale[i]);
    ws.radius = radius_ * across;
    // The length never falls below the two caps, so halfSegment can't go negative. Along y with
    // radius 0.5, height 2 and scale (1, 3, 2), the radius is 1, the length 6 and halfSegment 2; a
    // capsule too short for its radius becomes a sphere with halfSegment 0.
    float length = std::fmax(height_ * absScale[direction_], ws.radius * 2.0f);
    ws.halfSegment = length * 0.5f - ws.radius;
    return ws;
}

}  // namespace eng
