#pragma once
// The ray cast into the 3D scene that pointer input uses after the UI. The physics module installs
// it; without one, pointer rays reach no scene object.
#include <functional>

#include "engine/core/Math.h"

namespace eng {

class GameObject;

struct SceneRayHit {
    GameObject* object = nullptr;
    Vector3 point;
    float distance = 0;
};

class SceneRaycast {
public:
    using Caster = std::function<bool(const Ray& ray, float maxDistance, int layerMask, SceneRayHit& hit)>;
    static void Install(Caster caster) { Slot() = std::move(caster); }
    static bool Cast(const Ray& ray, float maxDistance, int layerMask, SceneRayHit& hit) {
        return Slot() ? Slot()(ray, maxDistance, layerMask, hit) : false;
    }

private:
    static Caster& Slot() {
        static Caster caster;
        return caster;
    }
};

}  // namespace eng
