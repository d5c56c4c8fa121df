#pragma once
// Conversions between screen points and UI rectangles. The camera is the one the canvas is seen
// through; nullptr for an overlay canvas, whose world space is the screen's pixels.
#include "engine/core/Math.h"

namespace eng {

class Camera;
class RectTransform;

class RectTransformUtility {
public:
    // The point of the rectangle's plane under the screen point, in world space.
    static bool ScreenPointToWorldPointInRectangle(const RectTransform* rect, Vector2 screenPoint,
                                                   const Camera* camera, Vector3& worldPoint);
    // The same in the rectangle's local space (relative to its pivot).
    static bool ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screenPoint,
                                                   const Camera* camera, Vector2& localPoint);
    static bool RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screenPoint,
                                             const Camera* camera = nullptr);
    static Vector2 WorldToScreenPoint(const Camera* camera, const Vector3& worldPoint);
    static Ray ScreenPointToRay(const Camera* camera, Vector2 screenPoint);
};

}  // namespace eng
