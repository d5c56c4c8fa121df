/*
 * Turns a fill kind, origin and amount into triangles in the unit square. Straight fills become
 * one rectangle; radial ones become a fan around a centre, edge midpoint or corner, built by
 * AddSector, which asks ExitPoint where each ray meets the square's border. Nothing is kept
 * between calls.
 */
#include "app/desktop/FillGeometry.h"

#include <algorithm>
#include <cmath>

namespace desktop {
namespace {
using eng::Vector2;

void AddQuad(std::vector<Vector2>& out, float x0, float y0, float x1, float y1) {
    out.insert(out.end(), {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y0}, {x1, y1}, {x0, y1}});
}

// Where a ray from a point inside (or on the edge of) the unit square leaves it.
Vector2 ExitPoint(Vector2 c, float degrees) {
    // Takes the nearer of the walls the ray is heading for. From (0.5, 0.5) at 0 degrees the right
    // wall is 0.5 away, giving (1, 0.5).
    float a = degrees * eng::Mathf::Deg2Rad;
    Vector2 d{std::cos(a), std::sin(a)};
    float t = 1e9f;
    // A direction almost parallel to a wall is left out, which avoids dividing by nearly zero.
    if (std::fabs(d.x) > 1e-7f) t = std::min(t, ((d.x > 0 ? 1.0f : 0.0f) - c.x) / d.x);
    if (std::fabs(d.y) > 1e-7f) t = std::min(t, ((d.y > 0 ? 1.0f : 0.0f) - c.y) / d.y);
    t = std::max(t, 0.0f);
    return {std::clamp(c.x + d.x * t, 0.0f, 1.0f), std::clamp(c.y + d.y * t, 0.0f, 1.0f)};
}

// A fan from the centre over the angles start .. start + sweep (degrees, counter-clockwise for a
// positive sweep), with the square's corners among its edges so the outline stays exact.
void AddSector(std::vector<Vector2>& out, Vector2 c, float start, float sweep) {
    std::vector<float> angles{start, start + sweep};
    float lo = std::min(start, start + sweep), hi = std::max(start, start + sweep);
    for (float a = lo + 10.0f; a < hi; a += 10.0f)
        angles.push_back(a);
    for (Vector2 corner : {Vector2{0, 0}, Vector2{1, 0}, Vector2{1, 1}, Vector2{0, 1}}) {
        Vector2 d = corner - c;
        // A corner that is the centre itself has no direction, as in the 90 degree fills.
        if (d.sqrMagnitude() < 1e-12f) continue;
        float a = std::atan2(d.y, d.x) * eng::Mathf::Rad2Deg;
        // atan2 answers within -180..180 while a sweep may run past that. Starting at 180 and
        // turning by 360, the corner at 45 is met at 405.
        for (float turn = -720.0f; turn <= 720.0f; turn += 360.0f)
            if (a + turn > lo && a + turn < hi) angles.push_back(a + turn);
    }
    std::sort(angles.begin(), angles.end());
    for (size_t i = 0; i + 1 < angles.size(); ++i) {
        // Equal angles, such as a corner falling on a regular cut, would give an empty triangle.
        if (angles[i + 1] - angles[i] < 1e-4f) continue;
        out.push_back(c);
        out.push_back(ExitPoint(c, angles[i]));
        out.push_back(ExitPoint(c, angles[i + 1]));
    }
}
}  // namespace

std::vector<Vector2> FillTriangles(FillKind kind, int origin, float amount, bool clockwise) {
    std::vector<Vector2> out;
    amount = eng::Mathf::Clamp01(amount);
    if (amount <= 0) return out;
    switch (kind) {
        case FillKind::Horizontal:
            origin == 1 ? AddQuad(out, 1 - amount, 0, 1, 1) : AddQuad(out, 0, 0, amount, 1);
            return out;
        case FillKind::Vertical:
            origin == 1 ? AddQuad(out, 0, 1 - amount, 1, 1) : AddQuad(out, 0, 0, 1, amount);
            return out;
        default:
            break;
    }
    if (amount >= 1) {
        AddQuad(out, 0, 0, 1, 1);
        return out;
    }
    Vector2 centre;
    float inward = 0, span = 0, start = 0;
    // Wraps other origins into 0..3, negative ones too: -1 becomes 3 and 5 becomes 1.
    int o = ((origin % 4) + 4) % 4;
    if (kind == FillKind::Radial360) {
        centre = {0.5f, 0.5f};
        span = 360;
        static const float kStarts[4] = {-90, 0, 90, 180};  // bottom, right, top, left
        start = kStarts[o];
    } else if (kind == FillKind::Radial180) {
        static const Vector2 kCentres[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
        static const float kInward[4] = {90, 0, -90, 180};
        centre = kCentres[o];
        inward = kInward[o];
        span = 180;
        // With origin 0, clockwise and half full, the sector starts at 180 and turns by -90,
        // covering the left half.
        start = clockwise ? inward + 90 : inward - 90;
    } else {
        static const Vector2 kCentres[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        static const float kInward[4] = {45, -45, -135, 135};
        centre = kCentres[o];
        inward = kInward[o];
        span = 90;
        start = clockwise ? inward + 45 : inward - 45;
    }
    AddSector(out, centre, start, (clockwise ? -1.0f : 1.0f) * span * amount);
    return out;
}

float TriangleArea(const std::vector<Vector2>& t) {
    float area = 0;
    for (size_t i = 0; i + 2 < t.size(); i += 3) {
        // Half the cross product of two sides; the absolute value makes the winding irrelevant,
        // but overlapping triangles count twice.
        Vector2 a = t[i + 1] - t[i], b = t[i + 2] - t[i];
        area += std::fabs(a.x * b.y - a.y * b.x) * 0.5f;
    }
    return area;
}

}  // namespace desktop
