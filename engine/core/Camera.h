#pragma once
// A view into the 3D scene: perspective or orthographic projection and the conversions between
// world, viewport (0..1) and screen (pixels, origin bottom left) points. Left-handed: the camera
// looks down its own +z, x right, y up. It fills the whole screen.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {

class Camera : public Behaviour {
public:
    Camera();
    ~Camera() override;

    // The first enabled camera on an active object tagged "MainCamera", in creation order.
    static Camera* main();
    // Every enabled camera on an active object, in creation order.
    static std::vector<Camera*> allCameras();

    // Vertical field of view in degrees (perspective).
    float fieldOfView() const { return fieldOfView_; }
    void SetFieldOfView(float degrees);
    float nearClipPlane() const { return near_; }
    void SetNearClipPlane(float d);
    float farClipPlane() const { return far_; }
    void SetFarClipPlane(float d);
    bool orthographic() const { return orthographic_; }
    void SetOrthographic(bool value) { orthographic_ = value; }
    // Half the view's height in world units (orthographic).
    float orthographicSize() const { return orthographicSize_; }
    void SetOrthographicSize(float size);
    // Width over height: the screen's unless set; ResetAspect follows the screen again.
    float aspect() const;
    void SetAspect(float aspect);
    void ResetAspect() { aspectSet_ = false; }
    // Cameras with a higher depth draw later, over the others.
    float depth() const { return depth_; }
    void SetDepth(float depth) { depth_ = depth; }
    // Layers the camera sees (and that pointer rays through it can hit).
    int cullingMask() const { return cullingMask_; }
    void SetCullingMask(int mask) { cullingMask_ = mask; }
    Color backgroundColor() const { return backgroundColor_; }
    void SetBackgroundColor(const Color& c) { backgroundColor_ = c; }

    int pixelWidth() const;
    int pixelHeight() const;

    // Screen points are pixels with z the distance in front of the camera in world units.
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
    Vector3 ScreenToViewportPoint(const Vector3& screen) const;
    // A ray from the near plane through the screen point.
    Ray ScreenPointToRay(const Vector3& screen) const;
    Ray ViewportPointToRay(const Vector3& viewport) const;

    // For renderers: world to camera space (+z forward) and camera space to clip space.
    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 projectionMatrix() const;

private:
    Vector3 CameraToWorld(const Vector3& local) const;
    Vector3 WorldToCamera(const Vector3& world) const;

    float fieldOfView_ = 60.0f;
    float near_ = 0.3f;
    float far_ = 1000.0f;
    bool orthographic_ = false;
    float orthographicSize_ = 5.0f;
    float aspect_ = 1.0f;
    bool aspectSet_ = false;
    float depth_ = 0.0f;
    int cullingMask_ = -1;
    Color backgroundColor_{0.19f, 0.3f, 0.47f, 1.0f};
};

}  // namespace eng
