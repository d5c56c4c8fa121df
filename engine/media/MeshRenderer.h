#pragma once
// What the front end draws for an object: a Renderer with a draw order, and the MeshRenderer that
// describes a simple shape (box, sphere, cylinder, capsule, plane, quad) by size, colour and
// material name, so car models, road pieces and buildings can be written in templates.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {

class Renderer : public Component {
public:
    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled) { enabled_ = enabled; }
    // Drawn: enabled on an object active in the hierarchy.
    bool isVisible() const;
    int sortingOrder = 0;

    // The shape's box in the object's own space, and as an axis-aligned box in the world.
    virtual Bounds localBounds() const { return Bounds(Vector3::zero(), Vector3::zero()); }
    Bounds bounds() const;

private:
    bool enabled_ = true;
};

enum class PrimitiveType { None, Box, Sphere, Cylinder, Capsule, Plane, Quad };

class MeshRenderer : public Renderer {
public:
    PrimitiveType primitive = PrimitiveType::Box;
    // In local units: box width, height, depth; sphere diameter (x); cylinder and capsule
    // diameter (x) and height (y); plane width (x) and depth (z); quad width (x) and height (y).
    Vector3 size = Vector3::one();
    Vector3 center = Vector3::zero();  // offset of the shape from the object's origin
    Color color = Color::white();
    std::string material;  // a look the front end knows by name; empty: plain colour

    Bounds localBounds() const override;
};

}  // namespace eng
