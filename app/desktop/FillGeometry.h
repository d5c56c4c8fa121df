#pragma once
// The part of a Filled image that shows, as triangles in the image's unit square (0..1 on both
// axes, y up): a strip for horizontal and vertical fills, a circular sector clipped to the square
// for the radial ones. The same points serve as positions (mapped onto the image's corners) and
// as texture coordinates.
#include <vector>

#include "engine/core/Math.h"

namespace desktop {

enum class FillKind { Horizontal, Vertical, Radial90, Radial180, Radial360 };

// Origins: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top; Radial90 0 bottom left,
// 1 top left, 2 top right, 3 bottom right; Radial180 and Radial360 0 bottom, 1 left (360: right),
// 2 top, 3 right (360: left). Clockwise as seen on screen. Amounts are clamped to 0..1.
std::vector<eng::Vector2> FillTriangles(FillKind kind, int origin, float amount, bool clockwise);

// The area the triangles cover, for checks.
float TriangleArea(const std::vector<eng::Vector2>& triangles);

}  // namespace desktop
