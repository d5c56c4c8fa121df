/*
 * Scrolls a content rectangle by writing its anchored position, from drag events and from
 * LateUpdate. Bounds of view and content are both taken in the viewport's local space, and
 * CalculateOffset turns them into the correction that closes a gap at an edge. OnBeginDrag records
 * the start that OnDrag measures from; meanwhile LateUpdate samples the velocity, which drives the
 * glide or spring after release. LateUpdate also compares the result with its last snapshot to
 * decide whether listeners are told.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace eng {
namespace {
float& At(Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
// Also takes temporaries such as size(), which the writable overload cannot bind to.
float At(const Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

// How far the content follows a pull past its edge: less and less, never a whole view.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) return 0;
    // Pulling 100 past the edge of a view 100 wide gives (1 - 1 / 1.55) * 100, about 35; the
    // result nears viewSize but does not reach it.
    return (1.0f - 1.0f / (std::fabs(overStretching) * 0.55f / viewSize + 1.0f)) * viewSize *
           Mathf::Sign(overStretching);
}

// A critically damped spring toward target that reaches it in about smoothTime seconds.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // The floor keeps omega finite when the elasticity is zero.
    smoothTime = std::fmax(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * dt;
    // Approximates e^-x (at x = 1 both are about 0.368), which keeps the spring stable over long
    // frames.
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // Never overshoot the target.
    if ((target - current > 0.0f) == (output > target)) {
        output = target;
        velocity = dt > 0 ? (output - target) / dt : 0.0f;
    }
    return output;
}
}  // namespace

// Falls back to this object's own transform, and is null when that is not a RectTransform.
RectTransform* ScrollRect::viewport() const {
    if (RectTransform* v = viewport_.get()) return v;
    return gameObject() ? dynamic_cast<RectTransform*>(transform()) : nullptr;
}

ScrollRect::Box ScrollRect::ViewBounds() const {
    const RectTransform* view = viewport();
    if (!view) return {};
    Rect r = view->rect();
    return {r.min(), r.max()};
}

ScrollRect::Box ScrollRect::ContentBounds() const {
    const RectTransform* c = content_.get();
    const RectTransform* view = viewport();
    if (!c || !view) return {};
    float inf = std::numeric_limits<float>::infinity();
    Vector2 mn{inf, inf}, mx{-inf, -inf};
    for (const Vector3& corner : c->worldCorners()) {
        Vector3 p = view->InverseTransformPoint(corner);
        mn = {std::fmin(mn.x, p.x), std::fmin(mn.y, p.y)};
        mx = {std::fmax(mx.x, p.x), std::fmax(mx.y, p.y)};
    }
    // Content smaller than the view counts as the view's size, grown around its pivot.
    Box vb = ViewBounds();
    Vector2 size = mx - mn, center = (mn + mx) * 0.5f;
    for (int axis = 0; axis < 2; ++axis) {
        float excess = At(vb.size(), axis) - At(size, axis);
        if (excess <= 0) continue;
        // The shift keeps the pivot side fixed. With a view 300 high, content from 50 to 150 and
        // pivot 1, the centre drops by 100 and the box becomes -150 to 150, its top still at 150.
        At(center, axis) -= excess * (At(c->pivot(), axis) - 0.5f);
        At(size, axis) = At(vb.size(), axis);
    }
    return {center - size * 0.5f, center + size * 0.5f};
}

// The correction that brings the content back to the edge after a move by delta, zero when no gap
// opens. For a view 0 to 100 and content 0 to 300, a delta of 20 bares the left side and yields
// -20.
Vector2 ScrollRect::CalculateOffset(const Box& view, const Box& content, Vector2 delta) const {
    Vector2 offset;
    if (movementType_ == MovementType::Unrestricted) return offset;
    Vector2 mn = content.min, mx = content.max;
    if (horizontal_) {
        mn.x += delta.x;
        mx.x += delta.x;
        if (mn.x > view.min.x)
            offset.x = view.min.x - mn.x;
        else if (mx.x < view.max.x)
            offset.x = view.max.x - mx.x;
    }
    if (vertical_) {
        mn.y += delta.y;
        mx.y += delta.y;
        if (mx.y < view.max.y)
            offset.y = view.max.y - mx.y;
        else if (mn.y > view.min.y)
            offset.y = view.min.y - mn.y;
    }
    return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    RectTransform* c = content_.get();
    if (!c) return;
    Vector2 now = c->anchoredPosition();
    // An axis that does not scroll keeps its present coordinate, whatever the caller worked out.
    if (!horizontal_) position.x = now.x;
    if (!vertical_) position.y = now.y;
    if (!(position == now)) c->SetAnchoredPosition(position);
}

float ScrollRect::NormalizedOnAxis(int axis) const {
    Box vb = ViewBounds(), cb = ContentBounds();
    float hidden = At(cb.size(), axis) - At(vb.size(), axis);
    // Nothing is hidden, so there is no range to divide by; the answer is one end or the other.
    if (hidden <= 0 || Mathf::Approximately(hidden, 0.0f))
        return At(vb.min, axis) > At(cb.min, axis) ? 1.0f : 0.0f;
    return (At(vb.min, axis) - At(cb.min, axis)) / hidden;
}

float ScrollRect::horizontalNormalizedPosition() const {
    return NormalizedOnAxis(0);
}
float ScrollRect::verticalNormalizedPosition() const {
    return NormalizedOnAxis(1);
}

void ScrollRect::SetNormalizedPosition(Vector2 v) {
    SetNormalizedOnAxis(v.x, 0);
    SetNormalizedOnAxis(v.y, 1);
}

void ScrollRect::SetNormalizedOnAxis(float value, int axis) {
    RectTransform* c = content_.get();
    if (!c || !std::isfinite(value)) return;
    Box vb = ViewBounds(), cb = ContentBounds();
    float hidden = At(cb.size(), axis) - At(vb.size(), axis);
    // With a view 0 to 100 and content 300 wide, 200 are hidden: value 1 puts the content's
    // minimum at -200, so the right edges meet.
    float wantedMin = At(vb.min, axis) - value * hidden;
    Vector3 lp = c->localPosition();
    float next = lp[axis] + wantedMin - At(cb.min, axis);
    if (std::fabs(lp[axis] - next) <= 0.01f) return;
    lp[axis] = next;
    // RectTransform's OnTransformChanged carries this move over into the anchored position.
    c->SetLocalPosition(lp);
    // Otherwise a running glide would carry the content off the requested place.
    At(velocity_, axis) = 0;
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    // A press stops a gliding content even if no drag follows.
    velocity_ = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left || !isActiveAndEnabled() || !content_) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(viewport(), eventData.position,
                                                                  eventData.pressEventCamera.get(), local))
        return;
    pointerStartLocal_ = local;
    contentStartPosition_ = content_->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    if (!dragging_ || eventData.button != PointerEventData::InputButton::Left || !isActiveAndEnabled())
        return;
    RectTransform* c = content_.get();
    Vector2 local;
    if (!c || !RectTransformUtility::ScreenPointToLocalPointInRectangle(
                  viewport(), eventData.position, eventData.pressEventCamera.get(), local))
        return;
    // Measured from the start of the drag rather than summed per event, so errors do not build up
    // and a pointer that returns brings the content back.
    Vector2 position = contentStartPosition_ + (local - pointerStartLocal_);
    Box vb = ViewBounds();
    Vector2 offset = CalculateOffset(vb, ContentBounds(), position - c->anchoredPosition());
    // This puts the content exactly on the edge; the elastic case then lets part of the pull
    // through again. An offset of -20 in a view of 100 ends about 9.9 past the edge.
    position += offset;
    if (movementType_ == MovementType::Elastic)
        for (int axis = 0; axis < 2; ++axis)
            if (At(offset, axis) != 0)
                At(position, axis) -= RubberDelta(At(offset, axis), At(vb.size(), axis));
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    dragging_ = false;
}

void ScrollRect::OnEnable() {
    // Makes the next LateUpdate take a new snapshot instead of comparing with one from before the
    // object was disabled.
    havePrev_ = false;
}

void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity_ = {};
}

void ScrollRect::UpdatePrevData() {
    prevPosition_ = content_ ? content_->anchoredPosition() : Vector2{};
    prevView_ = ViewBounds();
    prevContent_ = ContentBounds();
    havePrev_ = true;
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content_.get();
    if (!c) return;
    if (!havePrev_) UpdatePrevData();
    float dt = Time::unscaledDeltaTime();
    Box vb = ViewBounds();
    Vector2 offset = CalculateOffset(vb, ContentBounds(), {});
    if (!dragging_ && dt > 0 && (!(offset == Vector2{}) || !(velocity_ == Vector2{}))) {
        Vector2 position = c->anchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            float& v = At(velocity_, axis);
            if (movementType_ == MovementType::Elastic && At(offset, axis) != 0) {
                float here = At(c->anchoredPosition(), axis);
                // here plus the offset is the position at which the edges meet, so the spring
                // pulls toward the edge.
                At(position, axis) = SmoothDamp(here, here + At(offset, axis), v, elasticity_, dt);
                if (std::fabs(v) < 1) v = 0;
            } else if (inertia_) {
                // Raising the rate to dt makes the slowdown independent of the frame rate: at
                // 0.135, a speed of 1000 is about 367 after half a second.
                v *= std::pow(decelerationRate_, dt);
                if (std::fabs(v) < 1) v = 0;
                At(position, axis) += v * dt;
            } else {
                v = 0;
            }
        }
        // The bounds still describe the content before this step, so the step itself is passed as
        // the delta and cut off at the edge.
        if (movementType_ == MovementType::Clamped)
            position += CalculateOffset(vb, ContentBounds(), position - c->anchoredPosition());
        SetContentAnchoredPosition(position);
    }
    if (dragging_ && inertia_ && dt > 0) {
        // Needs prevPosition_ from the previous frame, so it runs before UpdatePrevData. Holding
        // the pointer still blends the velocity toward zero, and a release after a pause hardly
        // glides.
        Vector2 fresh = (c->anchoredPosition() - prevPosition_) / dt;
        velocity_ = Vector2::Lerp(velocity_, fresh, dt * 10.0f);
    }
    Box cb = ContentBounds();
    vb = ViewBounds();
    if (!(vb == prevView_) || !(cb == prevContent_) || !(c->anchoredPosition() == prevPosition_)) {
        // The snapshot comes before the call, so content moved by a listener counts as a change in
        // the next LateUpdate.
        UpdatePrevData();
        onValueChanged.Invoke(normalizedPosition());
    }
}

}  // namespace eng
