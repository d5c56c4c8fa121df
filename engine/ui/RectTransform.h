#pragma once
// The transform of a UI object: a rectangle placed by anchors in its parent's rectangle, a pivot,
// an anchored position and a size delta. The layout is kept resolved: whenever these values or
// the parent's rectangle change, the local position follows (and children follow their parent).
// Setting the local position directly moves the anchored position with it.
#include <array>

#include "engine/core/Transform.h"

namespace eng {

class RectTransform : public Transform {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };

    RectTransform();

    // Anchors and pivot are fractions of the parent's rectangle and of this one.
    Vector2 anchorMin() const { return anchorMin_; }
    void SetAnchorMin(Vector2 v);
    Vector2 anchorMax() const { return anchorMax_; }
    void SetAnchorMax(Vector2 v);
    Vector2 pivot() const { return pivot_; }
    void SetPivot(Vector2 v);
    // The pivot's place relative to the anchors' reference point.
    Vector2 anchoredPosition() const { return anchoredPosition_; }
    void SetAnchoredPosition(Vector2 v);
    Vector3 anchoredPosition3D() const;
    void SetAnchoredPosition3D(const Vector3& v);
    // The size beyond the distance between the anchors (the whole size when they meet).
    Vector2 sizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vector2 v);
    // The lower-left and upper-right corners relative to their anchors.
    Vector2 offsetMin() const;
    void SetOffsetMin(Vector2 v);
    Vector2 offsetMax() const;
    void SetOffsetMax(Vector2 v);
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    // The rectangle in local space: x, y its lower-left corner relative to the pivot.
    Rect rect() const { return rect_; }
    // Bottom left, top left, top right, bottom right; in world space or in local space.
    void GetWorldCorners(Vector3 corners[4]) const;
    std::array<Vector3, 4> worldCorners() const;
    void GetLocalCorners(Vector3 corners[4]) const;

protected:
    void OnTransformChanged() override;

private:
    Rect ParentRect() const;
    Vector2 AnchorReference(const Rect& parentRect) const;
    // Recomputes the rectangle and the local position; children follow when the rectangle changed.
    void Relayout();
    void PushLocalPosition(const Vector3& p);

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 anchoredPosition_;
    Vector2 sizeDelta_{100.0f, 100.0f};
    Rect rect_;
    Vector3 pushedLocal_;
    const Transform* lastParent_ = nullptr;
    bool pushing_ = false;
};

}  // namespace eng
