#pragma once
// The base of everything the UI draws (images, texts): a colour and whether it catches pointer
// rays. Graphic::Raycast is the hit test the event system runs on it.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {

class Camera;
class Canvas;
class RectTransform;

class Graphic : public Behaviour {
public:
    Color color() const { return color_; }
    virtual void SetColor(const Color& c) { color_ = c; }
    float alpha() const { return color_.a; }
    void SetAlpha(float a);
    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool value) {
        if (raycastTarget_ != value) RaycastTargetsChanged();
        raycastTarget_ = value;
    }
    // Grows whenever a graphic or a canvas group starts or stops taking pointer rays, so a pointer
    // that kept its last hit casts again.
    static uint64_t raycastTargetsVersion() { return raycastTargetsVersion_; }
    static void RaycastTargetsChanged() { ++raycastTargetsVersion_; }

    RectTransform* rectTransform() const;
    // The nearest canvas above (or on) this object.
    Canvas* canvas() const;

    // Whether a ray through the screen point hits this graphic: inside its rectangle, not clipped
    // by a mask above it, and not under a canvas group that lets rays through.
    bool Raycast(Vector2 screenPoint, const Camera* eventCamera) const;

private:
    Color color_ = Color::white();
    bool raycastTarget_ = true;
    static inline uint64_t raycastTargetsVersion_ = 1;
};

}  // namespace eng
