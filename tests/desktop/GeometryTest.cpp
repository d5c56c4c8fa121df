/*
 * Checks the arithmetic behind the desktop drawing: fitting the screen into a window, reading a
 * window size, summing up frame times, cutting partly filled images into triangles, building
 * meshes and skipping shapes out of sight. Several tests walk a table of cases and name the
 * failing one in the message. Triangles are judged by area, middle, extent and facing rather than
 * by exact vertex lists, so a shape may be split differently and still pass.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "app/desktop/DesktopApp.h"
#include "app/desktop/FillGeometry.h"
#include "app/desktop/FrameStats.h"
#include "app/desktop/Letterbox.h"
#include "app/desktop/MeshBuilder.h"
#include "app/desktop/SceneRenderer.h"

using namespace desktop;
using eng::Vector2;
using eng::Vector3;

TEST(Letterbox, FitsThePortraitScreenInsideTheWindowCentred) {
    struct Case {
        int w, h;
        Viewport expected;
    };
    const Case cases[] = {
        {540, 960, {0, 0, 540, 960}},     // the window's own shape
        {1080, 960, {270, 0, 540, 960}},  // wide: bars left and right
        {540, 1200, {0, 120, 540, 960}},  // tall: bars above and below
        {0, 960, {0, 0, 0, 0}},           // nothing to draw on
    };
    // For 1080 x 960 the height sets the scale: the picture stays 540 wide and (1080 - 540) / 2 =
    // 270 is left on each side. For 540 x 1200 the bars are (1200 - 960) / 2 = 120 high.
    for (const Case& c : cases)
        EXPECT_EQ(Letterbox(c.w, c.h), c.expected) << c.w << " x " << c.h;
}

TEST(WindowSize, ReadsWidthByHeightAndRefusesTheRest) {
    int w = 0, h = 0;
    EXPECT_TRUE(ParseWindowSize("540x960", w, h));
    EXPECT_EQ(w, 540);
    EXPECT_EQ(h, 960);
    // A capital X separates the numbers as well.
    EXPECT_TRUE(ParseWindowSize("1080X1920", w, h));
    EXPECT_EQ(h, 1920);
    // Refused are missing sides, a sign, trailing text, an inner space, and sizes too small or too
    // large. Only the return value is checked here, not what w and h hold afterwards.
    for (const char* bad :
         {"", "540", "540x", "x960", "-540x960", "540x960x2", "10x10", "99999x960", "5 40x960"})
        EXPECT_FALSE(ParseWindowSize(bad, w, h)) << bad;
}

TEST(FrameStats, MeanAndNearestRankPercentile) {
    std::vector<double> times;
    // The times go in descending order, so a percentile taken without sorting would show: the 95th
    // entry as stored is 6, the 95th smallest is 95.
    for (int i = 100; i >= 1; --i)
        times.push_back(i);
    Summary s = Summarise(times);
    EXPECT_EQ(s.count, 100);
    EXPECT_DOUBLE_EQ(s.mean, 50.5);
    EXPECT_DOUBLE_EQ(s.p95, 95);
    EXPECT_DOUBLE_EQ(s.max, 100);
    // With one sample the nearest rank is ceil(0.95 * 1) = 1, the sample itself.
    EXPECT_DOUBLE_EQ(Summarise({7}).p95, 7);
    EXPECT_EQ(Summarise({}).count, 0);
}

namespace {
// Weights each triangle's middle by its area, so the result does not depend on how a shape is cut
// up. The unit square halved along its diagonal has middles (2/3, 1/3) and (1/3, 2/3), which
// average to (0.5, 0.5). The absolute value makes winding irrelevant, and a list without area
// gives the zero vector instead of a division by zero.
Vector2 Centroid(const std::vector<Vector2>& t) {
    Vector2 sum;
    float area = 0;
    for (size_t i = 0; i + 2 < t.size(); i += 3) {
        Vector2 a = t[i + 1] - t[i], b = t[i + 2] - t[i];
        float w = std::fabs(a.x * b.y - a.y * b.x) * 0.5f;
        sum += (t[i] + t[i + 1] + t[i + 2]) * (w / 3.0f);
        area += w;
    }
    return area > 0 ? sum / area : Vector2{};
}
}  // namespace

TEST(FillGeometry, CoversTheFilledShareOfTheImageFromItsOrigin) {
    struct Case {
        FillKind kind;
        int origin;
        float amount;
        bool clockwise;
        float area;
        Vector2 centroid;  // where the filled part's middle lies
    };
    // Coordinates run from 0 to 1 with y upwards. Vertical from origin 1 with 0.25 covers y from
    // 0.75 to 1, hence the middle at 0.875. Radial90 at one half leaves the triangle (0, 0), (0,
    // 1), (1, 1), whose middle is (1/3, 2/3).
    const Case cases[] = {
        {FillKind::Horizontal, 0, 0.3f, true, 0.3f, {0.15f, 0.5f}},
        {FillKind::Horizontal, 1, 0.3f, true, 0.3f, {0.85f, 0.5f}},
        {FillKind::Vertical, 0, 0.5f, true, 0.5f, {0.5f, 0.25f}},
        {FillKind::Vertical, 1, 0.25f, true, 0.25f, {0.5f, 0.875f}},
        // Clockwise from the bottom, a quarter turn covers the lower left quarter.
        {FillKind::Radial360, 0, 0.25f, true, 0.25f, {0.25f, 0.25f}},
        {FillKind::Radial360, 0, 0.25f, false, 0.25f, {0.75f, 0.25f}},
        {FillKind::Radial360, 2, 0.5f, true, 0.5f, {0.75f, 0.5f}},
        // From the bottom edge's middle, clockwise starts on the left.
        {FillKind::Radial180, 0, 0.5f, true, 0.5f, {0.25f, 0.5f}},
        {FillKind::Radial90, 0, 0.5f, true, 0.5f, {1.0f / 3, 2.0f / 3}},
        {FillKind::Radial360, 0, 1.0f, true, 1.0f, {0.5f, 0.5f}},
        {FillKind::Radial360, 0, 0.0f, true, 0.0f, {0, 0}},
        {FillKind::Horizontal, 0, 7.0f, true, 1.0f, {0.5f, 0.5f}},  // clamped
    };
    for (const Case& c : cases) {
        auto tris = FillTriangles(c.kind, c.origin, c.amount, c.clockwise);
        SCOPED_TRACE(testing::Message() << "kind " << static_cast<int>(c.kind) << " origin " << c.origin
                                        << " amount " << c.amount << (c.clockwise ? " cw" : " ccw"));
        // Area alone would accept a fill growing from the wrong side; the middle compared below
        // tells the sides apart.
        EXPECT_NEAR(TriangleArea(tris), c.area, 1e-3f);
        for (Vector2 p : tris) {
            EXPECT_GE(p.x, 0.0f);
            EXPECT_LE(p.x, 1.0f);
            EXPECT_GE(p.y, 0.0f);
            EXPECT_LE(p.y, 1.0f);
        }
        // An empty fill has no middle to compare.
        if (c.area > 0) {
            Vector2 m = Centroid(tris);
            EXPECT_NEAR(m.x, c.centroid.x, 0.02f);
            EXPECT_NEAR(m.y, c.centroid.y, 0.02f);
        }
    }
}

TEST(Meshes, ClosedShapesFaceOutwardsAndFillTheirUnitBox) {
    struct Case {
        const char* name;
        MeshData mesh;
        Vector3 half;
    };
    const Case cases[] = {
        {"box", BuildBox(), {0.5f, 0.5f, 0.5f}},
        {"sphere", BuildSphere(), {0.5f, 0.5f, 0.5f}},
        {"cylinder", BuildCylinder(), {0.5f, 0.5f, 0.5f}},
        {"capsule", BuildCapsule(2.0f), {0.5f, 1.0f, 0.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(c.mesh.indices.empty());
        // Starts inverted, so the first vertex replaces both bounds.
        Vector3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
        for (int i = 0; i < c.mesh.vertexCount(); ++i) {
            lo = Vector3::Min(lo, c.mesh.Position(static_cast<uint32_t>(i)));
            hi = Vector3::Max(hi, c.mesh.Position(static_cast<uint32_t>(i)));
        }
        EXPECT_TRUE(Vector3::Approx(hi, c.half, 1e-4f)) << hi.ToString();
        EXPECT_TRUE(Vector3::Approx(lo, -c.half, 1e-4f)) << lo.ToString();
        // The cross product of two edges gives the side a triangle faces, and its middle serves as
        // the outward direction. That works because these shapes are convex and centred on the
        // origin. Zero counts as inward, so a triangle without area fails too.
        int inward = 0;
        for (size_t t = 0; t + 2 < c.mesh.indices.size(); t += 3) {
            Vector3 a = c.mesh.Position(c.mesh.indices[t]), b = c.mesh.Position(c.mesh.indices[t + 1]);
            Vector3 d = c.mesh.Position(c.mesh.indices[t + 2]);
            if (Vector3::Dot(Vector3::Cross(b - a, d - a), (a + b + d) / 3.0f) <= 0) ++inward;
        }
        EXPECT_EQ(inward, 0);
    }
}

TEST(Meshes, PlaneFacesUpAndQuadFacesTheCamera) {
    for (auto [mesh, normal] :
         {std::pair{BuildPlane(), Vector3{0, 1, 0}}, std::pair{BuildQuad(), Vector3{0, 0, -1}}}) {
        // Two triangles. ASSERT stops here on any other count, since the loop below reads six
        // indices.
        ASSERT_EQ(mesh.indices.size(), 6u);
        for (size_t t = 0; t < 6; t += 3) {
            Vector3 a = mesh.Position(mesh.indices[t]), b = mesh.Position(mesh.indices[t + 1]);
            Vector3 c = mesh.Position(mesh.indices[t + 2]);
            // Normalising removes the triangle's size, leaving the direction set by the corner
            // order. A quad facing -z is seen by a camera looking along +z.
            EXPECT_TRUE(Vector3::Approx(Vector3::Cross(b - a, c - a).normalized(), normal));
        }
    }
}

// A camera at the origin looking down +z, 60 degrees high and wide: a shape is skipped only when
// nothing of it can be in sight, judged by the ball round its scaled mesh.
TEST(Meshes, ShapesWhollyOutOfSightAreSkippedAndShapesReachingIntoItAreNot) {
    // With the camera at the origin looking along +z, the projection alone serves as the clip
    // matrix.
    const eng::Matrix4x4 clip = eng::Matrix4x4::Perspective(60, 1, 0.3f, 100);
    struct Case {
        const char* name;
        eng::PrimitiveType primitive;
        Vector3 position, scale;
        bool seen;
    };
    // The distance that counts is measured square to the slanted edge: at x = -6.1 it is about
    // (6.1 - 5.77) * cos 30 = 0.28, inside the radius of 0.5, and at -6.5 about 0.63, outside it.
    // The box at 102 has a half diagonal of 0.87, so it ends beyond 101. The wall spans x from 0
    // to 40 and so reaches into view although its centre does not.
    const Case cases[] = {
        {"ahead", eng::PrimitiveType::Box, {0, 0, 10}, {1, 1, 1}, true},
        {"behind", eng::PrimitiveType::Box, {0, 0, -5}, {1, 1, 1}, false},
        {"past the far plane", eng::PrimitiveType::Box, {0, 0, 102}, {1, 1, 1}, false},
        // The view's left edge is 5.77 out at 10 ahead; a ball of radius 0.5 reaches 0.5 across it.
        {"just past the edge, reaching in", eng::PrimitiveType::Sphere, {-6.1f, 0, 10}, {1, 1, 1}, true},
        {"clear of the edge", eng::PrimitiveType::Sphere, {-6.5f, 0, 10}, {1, 1, 1}, false},
        {"a long wall whose centre is out of sight", eng::PrimitiveType::Box, {20, 0, 10}, {40, 1, 1}, true},
        {"a ground plane under the camera", eng::PrimitiveType::Plane, {0, -1, 0}, {200, 1, 200}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShapeDraw shape;
        shape.primitive = c.primitive;
        shape.model = eng::Matrix4x4::TRS(c.position, eng::Quaternion::identity(), c.scale);
        EXPECT_EQ(SceneRenderer::InSight(shape, clip), c.seen);
    }
}
