#pragma once
// What a collision callback learns about the other side of a contact.
#include <vector>

#include "engine/core/Math.h"

namespace eng {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct ContactPoint {
    Vector3 point;
    // Points out of the other collider, toward the object that receives the callback.
    Vector3 normal;
    // Negative while the shapes overlap.
    float separation = 0;
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

// Valid only during the callback that receives it.
struct Collision {
    Collider* collider = nullptr;      // the other collider
    GameObject* gameObject = nullptr;  // the other collider's object
    Rigidbody* rigidbody = nullptr;    // the other collider's rigid body, or null for scenery
    Transform* transform = nullptr;    // the other rigid body's transform, else the other collider's
    std::vector<ContactPoint> contacts;
    // Velocity of this side minus velocity of the other side.
    Vector3 relativeVelocity;
    // Impulse the contact put on this side during the step.
    Vector3 impulse;

    int contactCount() const { return static_cast<int>(contacts.size()); }
    const ContactPoint& GetContact(int index) const { return contacts.at(static_cast<size_t>(index)); }
};

}  // namespace eng
