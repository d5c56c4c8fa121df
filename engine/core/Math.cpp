/*
 * Implements the vector, quaternion, bounds and matrix operations behind the engine's transforms
 * and cameras. Angles are taken and returned in degrees and converted to radians inside.
 * Quaternions are x, y, z, w with half angles, and matrices are indexed m[column][row] and
 * multiply column vectors. Many functions test for near-zero lengths or near-parallel directions
 * first and return a defined fallback, since the general formula would divide by almost nothing
 * there.
 */
#include "engine/core/Math.h"

#include <algorithm>
#include <cstdio>

namespace eng {

std::string Vector3::ToString() const {
    char buf[96];
    std::snprintf(buf, sizeof buf, "(%.2f, %.2f, %.2f)", x, y, z);
    return buf;
}

Vector3 Vector3::MoveTowards(const Vector3& cur, const Vector3& target, float maxDelta) {
    Vector3 d = target - cur;
    float dist = d.magnitude();
    // Returns the target itself, so repeated steps end exactly on it; the second test avoids
    // dividing by a zero distance. From 0 to 10 along x with maxDelta 3 the result is 3. A
    // negative maxDelta moves away from the target.
    if (dist <= maxDelta || dist < 1e-9f) return target;
    return cur + d / dist * maxDelta;
}

float Vector3::Angle(const Vector3& from, const Vector3& to) {
    float denom = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    if (denom < 1e-15f) return 0.0f;
    // Rounding can push the cosine just past 1, where acos would return NaN.
    float c = Mathf::Clamp(Dot(from, to) / denom, -1.0f, 1.0f);
    return std::acos(c) * Mathf::Rad2Deg;
}

float Vector3::SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
    float a = Angle(from, to);
    // The sign tells on which side of the axis the turn lies: from x to y is 90 about z and -90
    // about the reversed z. A cross product at right angles to the axis counts as positive.
    float s = Dot(axis, Cross(from, to));
    return s < 0 ? -a : a;
}

// Turns the direction and blends the length separately, so halfway between vectors of length 1 and
// 3 the result has length 2. A vector of almost no length has no direction, and a straight blend
// is used instead.
Vector3 Vector3::Slerp(const Vector3& a, const Vector3& b, float t) {
    t = Mathf::Clamp01(t);
    float ma = a.magnitude(), mb = b.magnitude();
    if (ma < 1e-6f || mb < 1e-6f) return Lerp(a, b, t);
    Vector3 na = a / ma, nb = b / mb;
    float dot = Mathf::Clamp(Dot(na, nb), -1.0f, 1.0f);
    float theta = std::acos(dot) * t;
    // The part of nb at right angles to na. Once normalised, it spans with na the plane of the
    // turn, in which cos and sin of theta give the direction. It vanishes when the vectors are
    // parallel or opposite.
    Vector3 rel = nb - na * dot;
    if (rel.sqrMagnitude() < 1e-12f) {
        if (dot > 0) return Lerp(a, b, t);
        // Opposite directions: turn about any perpendicular axis.
        Vector3 axis = Cross(na, std::fabs(na.x) < 0.9f ? Vector3::right() : Vector3::up()).normalized();
        rel = axis;
    } else {
        rel = rel.normalized();
    }
    Vector3 dir = na * std::cos(theta) + rel * std::sin(theta);
    return dir * Mathf::LerpUnclamped(ma, mb, t);
}

Vector3 Vector3::ClampMagnitude(const Vector3& v, float maxLength) {
    float m = v.magnitude();
    return m > maxLength ? v / m * maxLength : v;
}

Vector3 Vector3::Project(const Vector3& v, const Vector3& n) {
    float sq = n.sqrMagnitude();
    if (sq < 1e-15f) return {};
    // Dividing by the squared length lets n have any length: v (2, 3, 0) on n (0, 2, 0) gives 6 /
    // 4 * n = (0, 3, 0). For a near-zero n the projection is zero, so ProjectOnPlane returns v
    // unchanged.
    return n * (Dot(v, n) / sq);
}

Vector3 Vector3::ProjectOnPlane(const Vector3& v, const Vector3& n) { return v - Project(v, n); }

Quaternion Quaternion::AngleAxis(float degrees, const Vector3& axis) {
    Vector3 n = axis.normalized();
    // A normalised axis has squared length 1, so a value under 0.5 means there was no usable axis.
    if (n.sqrMagnitude() < 0.5f) return identity();
    float half = degrees * Mathf::Deg2Rad * 0.5f;
    float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

namespace {
// AngleAxis about one of the unit axes (0 x, 1 y, 2 z), value for value: the axis needs no
// normalising, and a turn by zero skips the sine and cosine (sin of +-0 is +-0, cos is 1).
Quaternion AxisTurn(float degrees, int axis) {
    float half = degrees * Mathf::Deg2Rad * 0.5f;
    float s = half == 0.0f ? half : std::sin(half);
    float c = half == 0.0f ? 1.0f : std::cos(half);
    // Zero times s keeps the sign of s, giving -0 for a negative turn just as AngleAxis would.
    Quaternion q{0.0f * s, 0.0f * s, 0.0f * s, c};
    (axis == 0 ? q.x : axis == 1 ? q.y : q.z) = s;
    return q;
}
}  // namespace

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
    // A turn about x alone (a rolling wheel, every frame): the product with the two unturned
    // factors comes out as {sin, +0, +0, cos} exactly (a zero sine as +0), so it is built directly.
    if (yDeg == 0 && zDeg == 0 && !std::signbit(yDeg) && !std::signbit(zDeg) && std::isfinite(xDeg)) {
        float half = xDeg * Mathf::Deg2Rad * 0.5f;
        if (half == 0.0f) return identity();
        return {std::sin(half), 0.0f, 0.0f, std::cos(half)};
    }
    // The rightmost factor acts first: roll about z, then pitch about x, then yaw about y.
    // eulerAngles takes the angles apart on the same order.
    return AxisTurn(yDeg, 1) * AxisTurn(xDeg, 0) * AxisTurn(zDeg, 2);
}

Vector3 Quaternion::eulerAngles() const {
    // In double precision: float loses a few hundredths of a degree near a vertical pitch.
    double qx = x, qy = y, qz = z, qw = w;
    double n = std::sqrt(qx * qx + qy * qy + qz * qz + qw * qw);
    if (n < 1e-12) return {};
    qx /= n, qy /= n, qz /= n, qw /= n;
    // Rotation matrix entries of R = Ry Rx Rz.
    double r12 = 2 * (qy * qz - qw * qx);
    double r02 = 2 * (qx * qz + qw * qy);
    double r22 = 1 - 2 * (qx * qx + qy * qy);
    double r10 = 2 * (qx * qy + qw * qz);
    double r11 = 1 - 2 * (qx * qx + qz * qz);
    double r20 = 2 * (qx * qz - qw * qy);
    double r00 = 1 - 2 * (qy * qy + qz * qz);
    // In this order r12 is minus the sine of the pitch. The clamp removes rounding beyond 1.
    double s = std::clamp(-r12, -1.0, 1.0);
    double ex, ey, ez;
    if (std::fabs(s) < 0.9999999) {
        // atan2 of the cosine keeps precision where asin does not.
        ex = std::atan2(s, std::sqrt(r02 * r02 + r22 * r22));
        // r02 and r22 are the sine and cosine of the yaw, both times the cosine of the pitch; that
        // shared factor cancels in atan2. The roll below works the same way.
        ey = std::atan2(r02, r22);
        ez = std::atan2(r10, r11);
    } else {
        // With the pitch vertical, yaw and roll turn about the same line and cannot be told apart.
        // Roll is set to 0 and yaw takes the whole turn.
        ex = s > 0 ? 1.5707963267948966 : -1.5707963267948966;
        ey = std::atan2(-r20, r00);
        ez = 0;
    }
    auto wrap = [](double rad) {
        double d = std::fmod(rad * 57.29577951308232, 360.0);
        if (d < 0) d += 360.0;
        // A tiny negative angle such as -0.000001 would otherwise read as almost 360 instead of 0.
        if (d >= 360.0 - 1e-5) d = 0;
        return static_cast<float>(d);
    };
    return {wrap(ex), wrap(ey), wrap(ez)};
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& up) {
    Vector3 f = forward.normalized();
    if (f.sqrMagnitude() < 0.5f) return identity();
    Vector3 r = Vector3::Cross(up, f);
    // When up is parallel to forward the cross product vanishes, so the z axis stands in for up.
    // If forward lies along z as well, the x axis is used directly.
    if (r.sqrMagnitude() < 1e-10f) r = Vector3::Cross(Vector3::forward(), f);
    if (r.sqrMagnitude() < 1e-10f) r = Vector3::right();
    r = r.normalized();
    Vector3 u = Vector3::Cross(f, r);
    // Columns r, u, f form the rotation matrix.
    float m00 = r.x, m01 = u.x, m02 = f.x;
    float m10 = r.y, m11 = u.y, m12 = f.y;
    float m20 = r.z, m21 = u.z, m22 = f.z;
    float trace = m00 + m11 + m22;
    Quaternion q;
    // Each branch takes the root of a sum that is well above zero, so the divisions by s stay
    // stable: the trace when positive, otherwise the largest diagonal entry. s is four times the
    // component found first; for no rotation the trace is 3, s is 4 and w is 1.
    if (trace > 0) {
        float s = std::sqrt(trace + 1.0f) * 2;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.normalized();
}

Quaternion Quaternion::FromToRotation(const Vector3& from, const Vector3& to) {
    Vector3 a = from.normalized(), b = to.normalized();
    float d = Vector3::Dot(a, b);
    if (d > 0.999999f) return identity();
    // Opposite directions leave the axis open, and the formula at the end would give all zeros.
    // Any perpendicular axis does for a half turn: one from the x axis, or from y when a itself
    // lies along x.
    if (d < -0.999999f) {
        Vector3 axis = Vector3::Cross(Vector3::right(), a);
        if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::up(), a);
        return AngleAxis(180.0f, axis);
    }
    Vector3 c = Vector3::Cross(a, b);
    // The cross product has length sin and the last part is 1 + cos, whose ratio is the tangent of
    // the half angle. At 90 degrees both are 1, and normalising gives 0.7071 each.
    return Quaternion{c.x, c.y, c.z, 1.0f + d}.normalized();
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::SlerpUnclamped(const Quaternion& a, const Quaternion& bIn, float t) {
    Quaternion b = bIn;
    float cosom = Dot(a, b);
    // q and -q are the same rotation, so flipping one makes the blend take the shorter way round.
    if (cosom < 0) {
        cosom = -cosom;
        b = {-b.x, -b.y, -b.z, -b.w};
    }
    float s0 = 1 - t, s1 = t;
    // For nearly equal rotations sinom approaches zero, so the plain weights 1 - t and t are kept
    // and the final normalising corrects the length.
    if (cosom < 0.9995f) {
        float omega = std::acos(cosom);
        float sinom = std::sin(omega);
        s0 = std::sin((1 - t) * omega) / sinom;
        s1 = std::sin(t * omega) / sinom;
    }
    return Quaternion{s0 * a.x + s1 * b.x, s0 * a.y + s1 * b.y, s0 * a.z + s1 * b.z, s0 * a.w + s1 * b.w}
        .normalized();
}

Quaternion Quaternion::Lerp(const Quaternion& a, const Quaternion& bIn, float t) {
    // Blends in a straight line and normalises, which follows the same arc as Slerp but not at an
    // even speed.
    t = Mathf::Clamp01(t);
    Quaternion b = Dot(a, bIn) < 0 ? Quaternion{-bIn.x, -bIn.y, -bIn.z, -bIn.w} : bIn;
    return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}
        .normalized();
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
    float d = std::fmin(std::fabs(Dot(a.normalized(), b.normalized())), 1.0f);
    // The dot product is the cosine of half the angle, hence the doubling: 0.7071 gives 90
    // degrees. Above the threshold, angles of less than about 0.16 degrees count as 0, which makes
    // RotateTowards return its target.
    return d > 0.999999f ? 0.0f : std::acos(d) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
    float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    // With 90 degrees to go and maxDegrees 30, t is a third; the cap at 1 prevents overshooting.
    // The zero case has already returned, so the division is defined.
    return Slerp(from, to, std::fmin(1.0f, maxDegrees / angle));
}

bool Bounds::Contains(const Vector3& p) const {
    Vector3 mn = min(), mx = max();
    return p.x >= mn.x && p.x <= mx.x && p.y >= mn.y && p.y <= mx.y && p.z >= mn.z && p.z <= mx.z;
}

void Bounds::Encapsulate(const Vector3& p) { SetMinMax(Vector3::Min(min(), p), Vector3::Max(max(), p)); }

void Bounds::Encapsulate(const Bounds& b) {
    // Two opposite corners are enough, because the extent on each axis is grown separately.
    Encapsulate(b.min());
    Encapsulate(b.max());
}

bool Bounds::Intersects(const Bounds& b) const {
    Vector3 a0 = min(), a1 = max(), b0 = b.min(), b1 = b.max();
    // The boxes must overlap on all three axes, and faces that merely touch count as overlapping.
    return a0.x <= b1.x && a1.x >= b0.x && a0.y <= b1.y && a1.y >= b0.y && a0.z <= b1.z && a1.z >= b0.z;
}

Vector3 Bounds::ClosestPoint(const Vector3& p) const { return Vector3::Max(min(), Vector3::Min(max(), p)); }

// Narrows the stretch of the ray lying between each pair of faces, one axis at a time, and misses
// once it is empty. The result is in multiples of d, -1 for a miss and 0 when the origin is
// inside. For a box from -1 to 1 and a ray from z = -5 along +z, the stretch is 4 to 6 and the
// result 4.
float Bounds::IntersectRay(const Vector3& o, const Vector3& d) const {
    float tmin = -1e30f, tmax = 1e30f;
    Vector3 mn = min(), mx = max();
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to these faces never crosses them, so it misses unless its origin already
        // lies between them.
        if (std::fabs(d[i]) < 1e-12f) {
            if (o[i] < mn[i] || o[i] > mx[i]) return -1.0f;
            continue;
        }
        float t1 = (mn[i] - o[i]) / d[i], t2 = (mx[i] - o[i]) / d[i];
        if (t1 > t2) std::swap(t1, t2);
        tmin = std::fmax(tmin, t1);
        tmax = std::fmin(tmax, t2);
        if (tmin > tmax) return -1.0f;
    }
    if (tmax < 0) return -1.0f;
    return tmin >= 0 ? tmin : 0.0f;
}

Matrix4x4 Matrix4x4::TRS(const Vector3& t, const Quaternion& r, const Vector3& s) {
    Matrix4x4 m;
    // Each column is a scaled axis after rotation, so a point is scaled first, then rotated, then
    // moved.
    Vector3 cx = r * Vector3{s.x, 0, 0}, cy = r * Vector3{0, s.y, 0}, cz = r * Vector3{0, 0, s.z};
    m.m[0][0] = cx.x, m.m[0][1] = cx.y, m.m[0][2] = cx.z, m.m[0][3] = 0;
    m.m[1][0] = cy.x, m.m[1][1] = cy.y, m.m[1][2] = cy.z, m.m[1][3] = 0;
    m.m[2][0] = cz.x, m.m[2][1] = cz.y, m.m[2][2] = cz.z, m.m[2][3] = 0;
    m.m[3][0] = t.x, m.m[3][1] = t.y, m.m[3][2] = t.z, m.m[3][3] = 1;
    return m;
}

Matrix4x4 Matrix4x4::Perspective(float fovDeg, float aspect, float zNear, float zFar) {
    // Camera space looks down +z; clip w is the depth.
    Matrix4x4 p;
    float f = 1.0f / std::tan(fovDeg * Mathf::Deg2Rad * 0.5f);
    // Clearing all cells also leaves m[3][3] at 0, so clip w is made from z alone.
    for (auto& col : p.m)
        for (float& v : col) v = 0;
    p.m[0][0] = f / aspect;
    p.m[1][1] = f;
    // Together with m[3][2] this maps depth to -1 at the near plane and 1 at the far one after the
    // divide by w. For near 1 and far 3 the terms are 2 and -3: z = 1 gives -1 and z = 3 gives 3 /
    // 3 = 1.
    p.m[2][2] = (zFar + zNear) / (zFar - zNear);
    p.m[2][3] = 1.0f;
    p.m[3][2] = -2.0f * zFar * zNear / (zFar - zNear);
    return p;
}

Matrix4x4 Matrix4x4::Ortho(float l, float r, float b, float t, float n, float f) {
    Matrix4x4 p;
    // Each axis is scaled to a width of 2 and shifted to run from -1 to 1: with l = 0 and r = 800,
    // x = 200 gives 0.5 - 1 = -0.5.
    p.m[0][0] = 2.0f / (r - l);
    p.m[1][1] = 2.0f / (t - b);
    p.m[2][2] = 2.0f / (f - n);
    p.m[3][0] = -(r + l) / (r - l);
    p.m[3][1] = -(t + b) / (t - b);
    p.m[3][2] = -(f + n) / (f - n);
    return p;
}

Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const {
    Matrix4x4 r;
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) {
            float s = 0;
            // The product applies o first and this matrix second.
            for (int k = 0; k < 4; ++k) s += m[k][row] * o.m[c][k];
            r.m[c][row] = s;
        }
    return r;
}

Vector4 Matrix4x4::operator*(const Vector4& v) const {
    float in[4] = {v.x, v.y, v.z, v.w}, out[4];
    for (int row = 0; row < 4; ++row) {
        out[row] = 0;
        for (int k = 0; k < 4; ++k) out[row] += m[k][row] * in[k];
    }
    return {out[0], out[1], out[2], out[3]};
}

Vector3 Matrix4x4::MultiplyPoint(const Vector3& p) const {
    Vector4 r = *this * Vector4{p.x, p.y, p.z, 1};
    // Keeps the divide defined for points whose w is zero, such as those in the camera plane of a
    // perspective matrix.
    float w = std::fabs(r.w) > 1e-12f ? r.w : 1e-12f;
    return {r.x / w, r.y / w, r.z / w};
}

Vector3 Matrix4x4::MultiplyPoint3x4(const Vector3& p) const {
    Vector4 r = *this * Vector4{p.x, p.y, p.z, 1};
    return {r.x, r.y, r.z};
}

Vector3 Matrix4x4::MultiplyVector(const Vector3& v) const {
    // A w of 0 drops the translation column, as directions need.
    Vector4 r = *this * Vector4{v.x, v.y, v.z, 0};
    return {r.x, r.y, r.z};
}

Matrix4x4 Matrix4x4::inverse() const {
    // Gauss-Jordan on a row-major copy.
    float a[4][8];
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            a[r][c] = m[c][r];
            a[r][c + 4] = r == c ? 1.0f : 0.0f;
        }
    for (int c = 0; c < 4; ++c) {
        int piv = c;
        // Choosing the largest entry of the column as pivot limits rounding error and avoids
        // dividing by a zero on the diagonal. If none is large enough the matrix has no usable
        // inverse, as with a zero scale, and identity is returned.
        for (int r = c + 1; r < 4; ++r)
            if (std::fabs(a[r][c]) > std::fabs(a[piv][c])) piv = r;
        if (std::fabs(a[piv][c]) < 1e-12f) return identity();
        if (piv != c)
            for (int k = 0; k < 8; ++k) std::swap(a[c][k], a[piv][k]);
        float d = a[c][c];
        for (int k = 0; k < 8; ++k) a[c][k] /= d;
        for (int r = 0; r < 4; ++r) {
            if (r == c) continue;
            // Copied first, because the loop overwrites a[r][c] while later columns still need it.
            float f = a[r][c];
            for (int k = 0; k < 8; ++k) a[r][k] -= f * a[c][k];
        }
    }
    Matrix4x4 inv;
    // The left half is now identity and the right half the inverse, which is stored back by
    // column.
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) inv.m[c][r] = a[r][c + 4];
    return inv;
}

}  // namespace eng
