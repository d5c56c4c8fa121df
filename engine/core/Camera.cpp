/*
 * Keeps a list of living cameras and converts points between world, viewport and screen space.
 * Conversions are chained through camera space, where z is the distance ahead, and that z is
 * carried unchanged so a point can be converted back. The matrices describe the same view for
 * renderers. The setters ignore values that would break the projection, such as zero or non-finite
 * sizes.
 */
#include "engine/core/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"

namespace eng {
namespace {
// Every camera alive, in creation order. A camera leaves the list when it is freed, which also
// covers Player::Reset dropping objects without callbacks.
std::vector<Camera*>& Registry() {
    static std::vector<Camera*> cameras;
    return cameras;
}

// Keeps divisions finite for points exactly in the camera's plane.
float SafeDepth(float z) {
    if (std::fabs(z) >= 1e-6f) return z;
    return z < 0 ? -1e-6f : 1e-6f;
}
}  // namespace

Camera::Camera() {
    Registry().push_back(this);
}

Camera::~Camera() {
    auto& r = Registry();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

// Cameras register in their constructor, possibly before they belong to an object, so gameObject()
// is tested before the calls that rely on one.
Camera* Camera::main() {
    for (Camera* c : Registry())
        if (c->gameObject() && c->isActiveAndEnabled() && c->CompareTag("MainCamera")) return c;
    return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    for (Camera* c : Registry())
        if (c->gameObject() && c->isActiveAndEnabled()) out.push_back(c);
    return out;
}

void Camera::SetFieldOfView(float degrees) {
    if (!std::isfinite(degrees)) return;
    // The limits keep the tangent of the half angle above zero and finite, as both projection
    // directions depend on it.
    fieldOfView_ = std::clamp(degrees, 1e-5f, 179.0f);
}

void Camera::SetNearClipPlane(float d) {
    if (std::isfinite(d) && d > 0) near_ = d;
}

void Camera::SetFarClipPlane(float d) {
    if (std::isfinite(d) && d > 0) far_ = d;
}

void Camera::SetOrthographicSize(float size) {
    if (std::isfinite(size) && size > 0) orthographicSize_ = size;
}

float Camera::aspect() const {
    if (aspectSet_) return aspect_;
    // Computed on each call, so a camera without its own aspect follows screen size changes.
    return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight());
}

void Camera::SetAspect(float aspect) {
    if (!std::isfinite(aspect) || aspect <= 0) {
        Log::Warning("ignored a camera aspect of " + std::to_string(aspect));
        return;
    }
    aspect_ = aspect;
    aspectSet_ = true;
}

int Camera::pixelWidth() const {
    return Screen::width();
}
int Camera::pixelHeight() const {
    return Screen::height();
}

Vector3 Camera::CameraToWorld(const Vector3& local) const {
    const Transform* t = transform();
    return t->position() + t->rotation() * local;
}

Vector3 Camera::WorldToCamera(const Vector3& world) const {
    const Transform* t = transform();
    // Exact reverse of CameraToWorld: the position is subtracted before the rotation is undone.
    // The object's scale plays no part in either.
    return Quaternion::Inverse(t->rotation()) * (world - t->position());
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    Vector3 c = WorldToCamera(world);
    float nx, ny;
    if (orthographic_) {
        nx = c.x / (orthographicSize_ * aspect());
        ny = c.y / orthographicSize_;
    } else {
        // With a 60 degree view f is about 1.732, so a point 10 ahead and 5.77 up gives ny = 1,
        // the top edge of the view.
        float f = 1.0f / std::tan(fieldOfView_ * Mathf::Deg2Rad * 0.5f);
        float z = SafeDepth(c.z);
        nx = c.x * f / (aspect() * z);
        ny = c.y * f / z;
    }
    // Maps -1..1 to 0..1. Points outside the view are not clamped, and for a perspective point
    // behind the camera x and y come out mirrored, so check that z is positive before using them.
    return {(nx + 1.0f) * 0.5f, (ny + 1.0f) * 0.5f, c.z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
    float nx = viewport.x * 2.0f - 1.0f, ny = viewport.y * 2.0f - 1.0f, z = viewport.z;
    Vector3 c;
    if (orthographic_) {
        c = {nx * orthographicSize_ * aspect(), ny * orthographicSize_, z};
    } else {
        // Half the view's height at distance z, about 5.77 at z = 10 and 60 degrees. In
        // perspective, z = 0 turns every viewport point into the camera's own position, so pass a
        // real distance.
        float halfHeight = std::tan(fieldOfView_ * Mathf::Deg2Rad * 0.5f) * z;
        c = {nx * halfHeight * aspect(), ny * halfHeight, z};
    }
    return CameraToWorld(c);
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& v) const {
    return {v.x * static_cast<float>(pixelWidth()), v.y * static_cast<float>(pixelHeight()), v.z};
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& s) const {
    return {s.x / static_cast<float>(pixelWidth()), s.y / static_cast<float>(pixelHeight()), s.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(const Vector3& viewport) const {
    Vector3 onNear = ViewportToWorldPoint({viewport.x, viewport.y, near_});
    // Perspective rays spread out from the camera's position; orthographic rays all run parallel
    // to its forward axis and differ only in their origin.
    Vector3 dir = orthographic_ ? transform()->forward() : (onNear - transform()->position()).normalized();
    return {onNear, dir};
}

Ray Camera::ScreenPointToRay(const Vector3& screen) const {
    return ViewportPointToRay(ScreenToViewportPoint(screen));
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    const Transform* t = transform();
    // Built with unit scale to agree with WorldToCamera; a scaled camera object would otherwise
    // stretch the view.
    return Matrix4x4::TRS(t->position(), t->rotation(), Vector3::one()).inverse();
}

Matrix4x4 Camera::projectionMatrix() const {
    if (!orthographic_) return Matrix4x4::Perspective(fieldOfView_, aspect(), near_, far_);
    float h = orthographicSize_, w = orthographicSize_ * aspect();
    return Matrix4x4::Ortho(-w, w, -h, h, near_, far_);
}

}  // namespace eng
