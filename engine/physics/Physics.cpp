/*
 * Static front of the physics world: it checks settings before storing them and hands ray casts
 * on. Gravity and the layer matrix live in PhysicsSettings, so they can be set before a world
 * exists; a ray cast creates the world if there is none.
 */
#include "engine/physics/Physics.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"

namespace eng {
namespace {

bool ValidLayer(int layer) {
    if (layer >= 0 && layer <= 31) return true;
    Log::Error("physics: layer " + std::to_string(layer) + " is outside 0..31");
    return false;
}

}  // namespace

Vector3 Physics::gravity() {
    return detail::PhysicsSettings::Get().gravity;
}

void Physics::SetGravity(const Vector3& g) {
    if (!g.IsFinite()) {
        Log::Error("physics: refused a non-finite gravity");
        return;
    }
    detail::PhysicsSettings::Get().gravity = g;
    // A running world holds its own copy of gravity and must be told; one created later reads the
    // setting in its constructor.
    if (auto* w = detail::World::Existing()) w->SetGravity(g);
}

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (!ValidLayer(layerA) || !ValidLayer(layerB)) return;
    auto& s = detail::PhysicsSettings::Get();
    uint32_t bitA = 1u << layerA, bitB = 1u << layerB;
    if (ignore) {
        // Both rows change, because the pair filter reads only the rows of one side: ignoring
        // layers 3 and 5 clears bit 5 in row 3 and bit 3 in row 5.
        s.collides[layerA] &= ~bitB;
        s.collides[layerB] &= ~bitA;
    } else {
        s.collides[layerA] |= bitB;
        s.collides[layerB] |= bitA;
    }
    // The next step compares this number with the last it saw and drops the cached contact
    // algorithms, so contacts made under the old matrix do not linger.
    s.matrixRevision++;
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
    // A layer out of range is logged and answered like a pair that collides.
    if (!ValidLayer(layerA) || !ValidLayer(layerB)) return false;
    return !detail::PhysicsSettings::Get().Collide(layerA, layerB);
}

bool Physics::Raycast(const Ray& ray, float maxDistance, int layerMask, RaycastHit& hit) {
    return detail::World::Get().Raycast(ray, maxDistance, layerMask, false, hit);
}

bool Physics::Raycast(const Ray& ray, float maxDistance, int layerMask, QueryTriggerInteraction triggers,
                      RaycastHit& hit) {
    return detail::World::Get().Raycast(ray, maxDistance, layerMask,
                                        triggers == QueryTriggerInteraction::Collide, hit);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                      RaycastHit& hit) {
    return Raycast(Ray{origin, direction}, maxDistance, layerMask, hit);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask) {
    RaycastHit hit;
    return Raycast(Ray{origin, direction}, maxDistance, layerMask, hit);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask,
                                            QueryTriggerInteraction triggers) {
    return detail::World::Get().RaycastAll(ray, maxDistance, layerMask,
                                           triggers == QueryTriggerInteraction::Collide);
}

}  // namespace eng
