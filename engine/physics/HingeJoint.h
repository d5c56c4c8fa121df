#pragma once
// A hinge between the rigid body on this object and a connected body (or the world): the two turn
// freely about one axis only, optionally driven by a motor, pulled by a spring or held within limits.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace eng {

class Rigidbody;
namespace detail {
class World;
struct JointSlot;
}  // namespace detail

struct JointMotor {
    float targetVelocity = 0;  // degrees per second
    float force = 0;           // largest torque the motor may use
    bool freeSpin = false;     // the motor only speeds the hinge up, never brakes it
};

struct JointSpring {
    float spring = 0;  // torque per radian away from the target
    float damper = 0;
    float targetPosition = 0;  // degrees
};

struct JointLimits {
    float min = 0;  // degrees
    float max = 0;
};

class HingeJoint : public Behaviour {
public:
    ~HingeJoint() override;

    Rigidbody* connectedBody() const { return connectedBody_.get(); }
    void SetConnectedBody(Rigidbody* body);
    // Both in this object's local space.
    Vector3 anchor() const { return anchor_; }
    void SetAnchor(const Vector3& a);
    Vector3 axis() const { return axis_; }
    void SetAxis(const Vector3& a);

    bool useMotor() const { return useMotor_; }
    void SetUseMotor(bool use) { useMotor_ = use; }
    JointMotor motor() const { return motor_; }
    void SetMotor(const JointMotor& m) { motor_ = m; }
    bool useSpring() const { return useSpring_; }
    void SetUseSpring(bool use) { useSpring_ = use; }
    JointSpring spring() const { return spring_; }
    void SetSpring(const JointSpring& s) { spring_ = s; }
    bool useLimits() const { return useLimits_; }
    void SetUseLimits(bool use) { useLimits_ = use; }
    JointLimits limits() const { return limits_; }
    void SetLimits(const JointLimits& l) { limits_ = l; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class detail::World;
    void Changed();

    Ref<Rigidbody> connectedBody_;
    Vector3 anchor_;
    Vector3 axis_ = Vector3::right();
    bool useMotor_ = false, useSpring_ = false, useLimits_ = false;
    JointMotor motor_;
    JointSpring spring_;
    JointLimits limits_;
    detail::JointSlot* slot_ = nullptr;
    bool queued_ = false;
};

}  // namespace eng
