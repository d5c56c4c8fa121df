/*
 * Works out whether a renderer is drawn and how much space it takes. A shape gives its box in
 * local space through localBounds, and bounds carries that box into the world through the object's
 * transform.
 */
#include "engine/media/MeshRenderer.h"

#include <cmath>

#include "engine/core/GameObject.h"

namespace eng {

bool Renderer::isVisible() const {
    return enabled_ && gameObject() && gameObject()->activeInHierarchy();
}

Bounds Renderer::bounds() const {
    const Bounds local = localBounds();
    Transform* t = transform();
    if (!t) return local;
    const Matrix4x4 m = t->localToWorldMatrix();
    // Starting from the transformed centre with no size keeps the world origin out of the box.
    Bounds world(m.MultiplyPoint3x4(local.center), Vector3::zero());
    const Vector3 e = local.extents;
    for (int i = 0; i < 8; ++i) {
        // The three bits of i choose the signs: i = 5 gives +x, -y, +z. Under rotation any corner
        // can be the outermost, so all eight are needed.
        Vector3 corner(i & 1 ? e.x : -e.x, i & 2 ? e.y : -e.y, i & 4 ? e.z : -e.z);
        world.Encapsulate(m.MultiplyPoint3x4(local.center + corner));
    }
    return world;
}

Bounds MeshRenderer::localBounds() const {
    // A negative size still gives a box with positive extents. A capsule of size x = 2, y = 1
    // comes out 2 high.
    const Vector3 s(std::fabs(size.x), std::fabs(size.y), std::fabs(size.z));
    switch (primitive) {
        case PrimitiveType::None:
            return Bounds(center, Vector3::zero());
        case PrimitiveType::Box:
            return Bounds(center, s);
        case PrimitiveType::Sphere:
            return Bounds(center, Vector3(s.x, s.x, s.x));
        case PrimitiveType::Cylinder:
        case PrimitiveType::Capsule:
            // A capsule is never shorter than its diameter.
            return Bounds(center,
                          Vector3(s.x, primitive == PrimitiveType::Capsule ? std::fmax(s.y, s.x) : s.y, s.x));
        case PrimitiveType::Plane:
            return Bounds(center, Vector3(s.x, 0, s.z));
        case PrimitiveType::Quad:
            return Bounds(center, Vector3(s.x, s.y, 0));
    }
    return Bounds(center, s);
}

}  // namespace eng
