#pragma once
// Collision shapes on game objects: a box, a sphere or a capsule, solid or a trigger. A collider moves
// with the nearest enabled rigid body on its object or above it; without one it stands in the world as
// scenery (moving it by its transform teleports it).
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {

class Rigidbody;
namespace detail {
class World;
struct ColliderSlot;
struct BodySlot;
}  // namespace detail

class Collider : public Behaviour {
public:
    ~Collider() override;

    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger);
    // Centre of the shape in the object's local space.
    Vector3 center() const { return center_; }
    void SetCenter(const Vector3& c);

    // The rigid body this collider moves with, or null for scenery.
    Rigidbody* attachedRigidbody() const;
    // World-space box around the shape.
    Bounds bounds() const;
    // The point of the shape nearest to `point`; the point itself when it lies inside.
    Vector3 ClosestPoint(const Vector3& point) const;

    void OnEnable() override;
    void OnDisable() override;

    // The shape in world units: centre and orientation in the world, sizes with the object's scale.
    enum class Kind { Box, Sphere, Capsule };
    struct WorldShape {
        Kind kind = Kind::Box;
        Vector3 center;
        Quaternion rotation;
        Vector3 halfExtents;    // box
        float radius = 0;       // sphere, capsule
        float halfSegment = 0;  // capsule: half the distance between the two cap centres
        int axis = 1;           // capsule: 0 x, 1 y, 2 z
    };
    WorldShape worldShape() const;

protected:
    // Sizes in the collider's own frame after scale; the frame itself comes from worldShape().
    virtual WorldShape ScaledShape(const Vector3& absScale) const = 0;
    // Derived classes call this after a size change.
    void ShapeChanged();
    // Logs and returns false for a size that would poison the world.
    bool CheckSize(float value, const char* what) const;

private:
    friend class detail::World;
    bool isTrigger_ = false;
    Vector3 center_;
    // Where the world keeps this collider: its own object, or a child shape of a body.
    detail::ColliderSlot* slot_ = nullptr;
    detail::BodySlot* body_ = nullptr;
    bool queued_ = false;
    uint32_t receiversSlot_ = 0;  // place of the behaviours its contacts reach, plus one; 0 for none yet
};

class BoxCollider : public Collider {
public:
    Vector3 size() const { return size_; }
    void SetSize(const Vector3& s);

protected:
    WorldShape ScaledShape(const Vector3& absScale) const override;

private:
    Vector3 size_ = Vector3::one();
};

class SphereCollider : public Collider {
public:
    float radius() const { return radius_; }
    void SetRadius(float r);

protected:
    WorldShape ScaledShape(const Vector3& absScale) const override;

private:
    float radius_ = 0.5f;
};

class CapsuleCollider : public Collider {
public:
    float radius() const { return radius_; }
    void SetRadius(float r);
    // Full length including both caps.
    float height() const { return height_; }
    void SetHeight(float h);
    // The long axis: 0 x, 1 y, 2 z.
    int direction() const { return direction_; }
    void SetDirection(int axis);

protected:
    WorldShape ScaledShape(const Vector3& absScale) const override;

private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

}  // namespace eng
