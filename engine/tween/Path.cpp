/*
 * Measures a path once, then turns fractions of its length into positions. The constructor samples
 * the segments in order and stores running chord lengths in lengths_; Evaluate searches that table
 * and maps the sample found back to a segment and a local parameter for OnSegment. Points and
 * table must stay in step, as the indices of one are computed from the other.
 */
#include "engine/tween/Path.h"

#include <algorithm>

namespace eng {
namespace {

// Passes through p1 at u = 0 and p2 at u = 1; p0 and p3 only shape the slopes.
Vector3 CatmullRom(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3, float u) {
    float u2 = u * u, u3 = u2 * u;
    return (p1 * 2.0f + (p2 - p0) * u + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * u2 +
            (p1 * 3.0f - p0 - p2 * 3.0f + p3) * u3) *
           0.5f;
}

}  // namespace

TweenPath::TweenPath(PathType type, std::vector<Vector3> points, int resolution)
    : type_(type), points_(std::move(points)) {
    // At least one sample per segment, since Evaluate divides by resolution_.
    resolution_ = type_ == PathType::Linear ? 1 : std::max(1, resolution);
    if (points_.empty()) return;
    size_t segments = points_.size() - 1;
    lengths_.reserve(segments * resolution_ + 1);
    lengths_.push_back(0.0f);
    Vector3 last = points_.front();
    for (size_t s = 0; s < segments; ++s) {
        for (int i = 1; i <= resolution_; ++i) {
            Vector3 p = OnSegment(s, static_cast<float>(i) / resolution_);
            lengths_.push_back(lengths_.back() + Vector3::Distance(last, p));
            last = p;
        }
    }
}

Vector3 TweenPath::OnSegment(size_t segment, float u) const {
    const Vector3& a = points_[segment];
    const Vector3& b = points_[segment + 1];
    if (type_ == PathType::Linear) return Vector3::LerpUnclamped(a, b, u);
    // The ends are extended by mirroring their neighbour, so the curve leaves and reaches them smoothly.
    Vector3 before = segment > 0 ? points_[segment - 1] : a * 2.0f - b;
    Vector3 after = segment + 2 < points_.size() ? points_[segment + 2] : b * 2.0f - a;
    return CatmullRom(before, a, b, after, u);
}

Vector3 TweenPath::Evaluate(float t) const {
    if (points_.empty()) return Vector3::zero();
    if (points_.size() == 1) return points_.front();
    float total = Length();
    t = Mathf::Clamp01(t);
    if (total <= 0) return points_.front();
    float distance = t * total;
    auto it = std::lower_bound(lengths_.begin(), lengths_.end(), distance);
    // Distance 0 finds index 0, which has no sample before it, so the search result is raised to
    // 1.
    size_t sample = std::clamp<size_t>(it - lengths_.begin(), 1, lengths_.size() - 1);
    float from = lengths_[sample - 1], to = lengths_[sample];
    // Repeated points can give an interval of zero length; this avoids dividing by it.
    float within = to > from ? (distance - from) / (to - from) : 0.0f;
    size_t segment = (sample - 1) / resolution_;
    // With resolution 10, sample 14 and within 0.5: segment 13 / 10 = 1 and u = (3 + 0.5) / 10 =
    // 0.35.
    float u = (static_cast<float>((sample - 1) % resolution_) + within) / resolution_;
    return OnSegment(segment, u);
}

}  // namespace eng
