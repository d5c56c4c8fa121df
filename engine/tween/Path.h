#pragma once
// A path through a list of points, straight or as a Catmull-Rom curve, walked at constant speed:
// Evaluate(0.5) is the point halfway along the path's length. Path tweens move objects along it.
#include <vector>

#include "engine/core/Math.h"

namespace eng {

enum class PathType { Linear, CatmullRom };

class TweenPath {
public:
    TweenPath() = default;
    // resolution: samples per segment used to measure a curved path (straight ones need none).
    TweenPath(PathType type, std::vector<Vector3> points, int resolution = 10);

    // The point at fraction t (clamped to 0..1) of the path's length.
    Vector3 Evaluate(float t) const;
    float Length() const { return lengths_.empty() ? 0.0f : lengths_.back(); }
    const std::vector<Vector3>& points() const { return points_; }

private:
    // The point at parameter u (0..1) of the segment from points_[segment] to points_[segment + 1].
    Vector3 OnSegment(size_t segment, float u) const;

    PathType type_ = PathType::Linear;
    std::vector<Vector3> points_;
    int resolution_ = 1;
    std::vector<float> lengths_;  // path length at each sample; sample i lies on segment i / resolution_
};

}  // namespace eng
