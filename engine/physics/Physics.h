#pragma once
// World-wide physics settings and queries: gravity, the layer collision matrix and ray casts.
// The world itself steps inside the frame loop, once per fixed step, and needs no call from the game.
#include <limits>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

class Collider;
class Rigidbody;
class Transform;

struct RaycastHit {
    Vector3 point;
    Vector3 normal;
    float distance = 0;
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;  // the hit collider's rigid body, or null
    Transform* transform = nullptr;  // that rigid body's transform, else the collider's
};

// Whether a query reports trigger colliders.
enum class QueryTriggerInteraction { Ignore, Collide };

class Physics {
public:
    static constexpr int IgnoreRaycastLayer = 1 << 2;
    static constexpr int DefaultRaycastLayers = ~IgnoreRaycastLayer;
    static constexpr int AllLayers = ~0;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    static Vector3 gravity();
    static void SetGravity(const Vector3& g);

    // Colliders on layers a and b pass through each other and raise no events.
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);

    // Nearest hit along the ray within maxDistance on the layers of layerMask. Solid colliders only,
    // unless triggers are asked for. A ray that starts inside a collider does not hit it.
    static bool Raycast(const Ray& ray, float maxDistance, int layerMask, RaycastHit& hit);
    static bool Raycast(const Ray& ray, float maxDistance, int layerMask, QueryTriggerInteraction triggers,
                        RaycastHit& hit);
    static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                        RaycastHit& hit);
    static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = Infinity,
                        int layerMask = DefaultRaycastLayers);
    // Every hit along the ray, nearest first.
    static std::vector<RaycastHit> RaycastAll(
        const Ray& ray, float maxDistance = Infinity, int layerMask = DefaultRaycastLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore);
};

}  // namespace eng
