/*
 * Turns edits of a hinge into work for the physics world: a new anchor, axis or connected body
 * only marks the joint, which is rebuilt at the next step or query, while motor, spring and limits
 * are read afresh every step.
 */
#include "engine/physics/HingeJoint.h"

#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace eng {

HingeJoint::~HingeJoint() {
    // Existing() rather than Get(), so a hinge destroyed after the world does not create a new
    // one.
    if (auto* w = detail::World::Existing()) w->Disable(this);
}

void HingeJoint::OnEnable() {
    detail::World::Get().Enable(this);
}

void HingeJoint::OnDisable() {
    if (auto* w = detail::World::Existing()) w->Disable(this);
}

void HingeJoint::Changed() {
    if (auto* w = detail::World::Existing()) w->Changed(this);
}

void HingeJoint::SetConnectedBody(Rigidbody* body) {
    connectedBody_ = body;
    Changed();
}

void HingeJoint::SetAnchor(const Vector3& a) {
    if (!a.IsFinite()) {
        Log::Error("hinge of " + name() + ": refused a non-finite anchor");
        return;
    }
    anchor_ = a;
    Changed();
}

void HingeJoint::SetAxis(const Vector3& a) {
    if (!a.IsFinite() || a.sqrMagnitude() < 1e-8f) {
        Log::Error("hinge of " + name() + ": refused axis " + a.ToString());
        return;
    }
    axis_ = a;
    Changed();
}

}  // namespace eng
