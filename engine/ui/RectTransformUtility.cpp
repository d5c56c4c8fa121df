#include "engine/ui/RectTransformUtility.h"

#include <cmath>

#include "engine/core/Camera.h"
#include "engine/ui/RectTransform.h"

namespace eng {

Ray RectTransformUtility::ScreenPointToRay(const Camera* camera, Vector2 sp) {
    if (camera) return camera->ScreenPointToRay({sp.x, sp.y, 0.0f});
    return {{sp.x, sp.y, 0.0f}, Vector3::forward()};
}

Vector2 RectTransformUtility::WorldToScreenPoint(const Camera* camera, const Vector3& world) {
    if (!camera) return {world.x, world.y};
    Vector3 s = camera->WorldToScreenPoint(world);
    return {s.x, s.y};
}

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform* rect, Vector2 sp,
                                                              const Camera* camera, Vector3& worldPoint) {
    if (!rect) return false;
    Ray ray = ScreenPointToRay(camera, sp);
    Vector3 normal = rect->rotation() * Vector3::back();
    float denom = Vector3::Dot(ray.direction, normal);
    if (std::fabs(denom) < 1e-8f) return false;
    float t = Vector3::Dot(rect->position() - ray.origin, normal) / denom;
    // An overlay's "ray" is the screen itself: a rectangle pushed along z is still under the point.
    if (camera && t < 0) return false;
    worldPoint = ray.GetPoint(t);
    return worldPoint.IsFinite();
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 sp,
                                                              const Camera* camera, Vector2& localPoint) {
    Vector3 world;
    if (!ScreenPointToWorldPointInRectangle(rect, sp, camera, world)) return false;
    Vector3 local = rect->InverseTransformPoint(world);
    localPoint = {local.x, local.y};
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform* rect, Vector2 sp,
                                                        const Camera* camera) {
    // A rectangle scaled to nothing (a button before its pop-in) covers no point: the inverse of
    // its transform would put every point at its centre.
    if (!rect) return false;
    const Vector3 scale = rect->lossyScale();
    if (scale.x == 0 || scale.y == 0) return false;
    Vector2 local;
    if (!ScreenPointToLocalPointInRectangle(rect, sp, camera, local)) return false;
    return rect->rect().Contains(local);
}

}  // namespace eng
