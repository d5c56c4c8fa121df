/*
 * Keeps a UI rectangle resolved in two directions. A setter stores its value and runs Relayout,
 * which derives the rectangle and local position from the parent's rectangle and hands a changed
 * rectangle on to child RectTransforms. A local position set from elsewhere comes in through
 * OnTransformChanged, which turns it back into an anchored position. pushing_ and pushedLocal_
 * tell the two apart, so Relayout's own writes do not feed back.
 */
#include "engine/ui/RectTransform.h"

#include <cmath>

namespace eng {
namespace {
// Setters drop non-finite input whole: a NaN would spread through Relayout into the rectangle and
// the children.
bool Finite(Vector2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}
bool SameRect(const Rect& a, const Rect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}
}  // namespace

RectTransform::RectTransform() {
    Relayout();
}

void RectTransform::SetAnchorMin(Vector2 v) {
    if (!Finite(v)) return;
    anchorMin_ = v;
    Relayout();
}

void RectTransform::SetAnchorMax(Vector2 v) {
    if (!Finite(v)) return;
    anchorMax_ = v;
    Relayout();
}

void RectTransform::SetPivot(Vector2 v) {
    if (!Finite(v)) return;
    pivot_ = v;
    Relayout();
}

void RectTransform::SetAnchoredPosition(Vector2 v) {
    if (!Finite(v)) return;
    anchoredPosition_ = v;
    Relayout();
}

Vector3 RectTransform::anchoredPosition3D() const {
    return {anchoredPosition_.x, anchoredPosition_.y, localPosition().z};
}

void RectTransform::SetAnchoredPosition3D(const Vector3& v) {
    if (!v.IsFinite()) return;
    anchoredPosition_ = {v.x, v.y};
    Vector3 lp = localPosition();
    // z goes in first, because Relayout reads it from the current local position and recomputes
    // just x and y.
    PushLocalPosition({lp.x, lp.y, v.z});
    Relayout();
}

void RectTransform::SetSizeDelta(Vector2 v) {
    if (!Finite(v)) return;
    sizeDelta_ = v;
    Relayout();
}

Vector2 RectTransform::offsetMin() const {
    return {anchoredPosition_.x - sizeDelta_.x * pivot_.x, anchoredPosition_.y - sizeDelta_.y * pivot_.y};
}

Vector2 RectTransform::offsetMax() const {
    return {anchoredPosition_.x + sizeDelta_.x * (1.0f - pivot_.x),
            anchoredPosition_.y + sizeDelta_.y * (1.0f - pivot_.y)};
}

void RectTransform::SetOffsetMin(Vector2 v) {
    if (!Finite(v)) return;
    Vector2 d = v - offsetMin();
    sizeDelta_ -= d;
    anchoredPosition_ += Vector2{d.x * (1.0f - pivot_.x), d.y * (1.0f - pivot_.y)};
    Relayout();
}

void RectTransform::SetOffsetMax(Vector2 v) {
    if (!Finite(v)) return;
    Vector2 d = v - offsetMax();
    sizeDelta_ += d;
    anchoredPosition_ += Vector2{d.x * pivot_.x, d.y * pivot_.y};
    Relayout();
}

// Solves Relayout's size formula for sizeDelta: in a parent 800 wide with anchors 0 and 1, a size
// of 300 needs a delta of -500.
void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    if (!std::isfinite(size)) return;
    Rect pr = ParentRect();
    if (axis == Axis::Horizontal)
        sizeDelta_.x = size - pr.width * (anchorMax_.x - anchorMin_.x);
    else
        sizeDelta_.y = size - pr.height * (anchorMax_.y - anchorMin_.y);
    Relayout();
}

void RectTransform::GetLocalCorners(Vector3 corners[4]) const {
    const Rect& r = rect_;
    corners[0] = {r.x, r.y, 0};
    corners[1] = {r.x, r.y + r.height, 0};
    corners[2] = {r.x + r.width, r.y + r.height, 0};
    corners[3] = {r.x + r.width, r.y, 0};
}

void RectTransform::GetWorldCorners(Vector3 corners[4]) const {
    GetLocalCorners(corners);
    for (int i = 0; i < 4; ++i)
        corners[i] = TransformPoint(corners[i]);
}

std::array<Vector3, 4> RectTransform::worldCorners() const {
    std::array<Vector3, 4> c;
    GetWorldCorners(c.data());
    return c;
}

Rect RectTransform::ParentRect() const {
    if (auto* p = dynamic_cast<const RectTransform*>(parent())) return p->rect_;
    return {};
}

// The point between the two anchors at the pivot's fraction, in the parent's local space.
Vector2 RectTransform::AnchorReference(const Rect& pr) const {
    float fx = anchorMin_.x + (anchorMax_.x - anchorMin_.x) * pivot_.x;
    float fy = anchorMin_.y + (anchorMax_.y - anchorMin_.y) * pivot_.y;
    return {pr.x + pr.width * fx, pr.y + pr.height * fy};
}

void RectTransform::PushLocalPosition(const Vector3& p) {
    // Recorded before the write, so a later OnTransformChanged can tell an outside move from this
    // one.
    pushedLocal_ = p;
    if (localPosition() == p) return;
    pushing_ = true;
    SetLocalPosition(p);
    pushing_ = false;
}

void RectTransform::Relayout() {
    Rect pr = ParentRect();
    float w = pr.width * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x;
    float h = pr.height * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y;
    Rect next{-pivot_.x * w, -pivot_.y * h, w, h};
    bool rectChanged = !SameRect(next, rect_);
    rect_ = next;
    Vector2 ref = AnchorReference(pr);
    PushLocalPosition({ref.x + anchoredPosition_.x, ref.y + anchoredPosition_.y, localPosition().z});
    // A child's layout depends on this rectangle and not on where it sits, so an unchanged
    // rectangle ends the cascade.
    if (!rectChanged) return;
    for (Transform* child : children())
        if (auto* rt = dynamic_cast<RectTransform*>(child)) rt->Relayout();
}

void RectTransform::OnTransformChanged() {
    if (pushing_) return;
    bool parentChanged = parent() != lastParent_;
    lastParent_ = parent();
    Vector3 lp = localPosition();
    if (!(lp == pushedLocal_)) {
        // Moved by its local position (or re-parented keeping its world place): the anchored
        // position follows the move.
        Vector2 ref = AnchorReference(ParentRect());
        anchoredPosition_ = {lp.x - ref.x, lp.y - ref.y};
        pushedLocal_ = lp;
    }
    // A new parent can change the size even if the local position stayed. If that did change, the
    // anchored position taken above makes Relayout land on the same spot.
    if (parentChanged) Relayout();
}

}  // namespace eng
