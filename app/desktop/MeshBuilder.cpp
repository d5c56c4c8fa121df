/*
 * Generates the unit meshes from positions and normals, leaving the winding of triangles to one
 * place. Each shape function fills a Builder with vertices, joins them by index through Quad or
 * Triangle, and moves the finished MeshData out with Take. Because Triangle turns each face to
 * agree with its vertex normals, callers need correct normals but may give the corners in either
 * direction. The sphere and capsule share one routine and differ in how far the halves are moved
 * apart.
 */
#include "app/desktop/MeshBuilder.h"

#include <algorithm>
#include <cmath>

namespace desktop {
namespace {
using eng::Vector3;

class Builder {
public:
    // Returns the new vertex's index: six floats make one vertex, so a third call leaves 18 floats
    // and returns 2.
    uint32_t Vertex(const Vector3& p, const Vector3& n) {
        mesh_.vertices.insert(mesh_.vertices.end(), {p.x, p.y, p.z, n.x, n.y, n.z});
        return static_cast<uint32_t>(mesh_.vertices.size() / 6 - 1);
    }
    // Adds a triangle turned so that it faces the way its vertices' normals point.
    void Triangle(uint32_t a, uint32_t b, uint32_t c) {
        Vector3 pa = mesh_.Position(a), pb = mesh_.Position(b), pc = mesh_.Position(c);
        Vector3 face = Vector3::Cross(pb - pa, pc - pa);
        // The cross product is twice the triangle's area long, so this drops areas below about
        // 5e-8, whose direction would be mostly rounding error.
        if (face.sqrMagnitude() < 1e-14f) return;  // a sliver at a pole
        Vector3 n = mesh_.Normal(a) + mesh_.Normal(b) + mesh_.Normal(c);
        if (Vector3::Dot(face, n) < 0) std::swap(b, c);
        mesh_.indices.insert(mesh_.indices.end(), {a, b, c});
    }
    // The corners must go round the outline, since a-c is the shared diagonal. At a pole two
    // corners coincide, so one half is dropped and the other still closes the shape.
    void Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
        Triangle(a, b, c);
        Triangle(a, c, d);
    }
    MeshData Take() { return std::move(mesh_); }

private:
    MeshData mesh_;
};

// A flat square face: centre plus half of each edge vector.
void Face(Builder& b, const Vector3& centre, const Vector3& u, const Vector3& v, const Vector3& n) {
    // The corners share one normal, which gives flat shading; neighbouring faces must therefore
    // not share vertices.
    uint32_t i0 = b.Vertex(centre - u - v, n), i1 = b.Vertex(centre + u - v, n);
    uint32_t i2 = b.Vertex(centre + u + v, n), i3 = b.Vertex(centre - u + v, n);
    b.Quad(i0, i1, i2, i3);
}

Vector3 Ring(float angle, float radius, float y) {
    return {std::cos(angle) * radius, y, std::sin(angle) * radius};
}

// A sphere of diameter 1 whose upper half is lifted by lift and lower half lowered by it.
MeshData RoundShape(float lift, int slices, int stacks) {
    Builder b;
    // For example, 5 stacks become 6, and j = 3 then lies at latitude 0.
    stacks += stacks % 2;  // an even count puts a ring on the equator, where the halves part
    std::vector<std::vector<uint32_t>> rows;
    for (int j = 0; j <= stacks; ++j) {
        float lat = -eng::Mathf::PI / 2 + eng::Mathf::PI * static_cast<float>(j) / static_cast<float>(stacks);
        std::vector<std::vector<uint32_t>> halves;
        // The equator ring is made twice, once for each half, so the side between them is straight.
        int copies = (j * 2 == stacks && lift > 0) ? 2 : 1;
        for (int copy = 0; copy < copies; ++copy) {
            float shift = (j * 2 < stacks || (j * 2 == stacks && copy == 0)) ? -lift : lift;
            std::vector<uint32_t> row;
            // The last column repeats the first position at a full turn, so each row has slices +
            // 1 entries and i + 1 below stays in range.
            for (int i = 0; i <= slices; ++i) {
                float lon = 2 * eng::Mathf::PI * static_cast<float>(i) / static_cast<float>(slices);
                Vector3 n{std::cos(lat) * std::cos(lon), std::sin(lat), std::cos(lat) * std::sin(lon)};
                row.push_back(b.Vertex(n * 0.5f + Vector3{0, shift, 0}, n));
            }
            rows.push_back(row);
        }
    }
    // Where the equator was doubled, its two rows are neighbours here, and the band between them
    // becomes the capsule's straight side.
    for (size_t j = 0; j + 1 < rows.size(); ++j)
        for (int i = 0; i < slices; ++i)
            b.Quad(rows[j][i], rows[j][i + 1], rows[j + 1][i + 1], rows[j + 1][i]);
    return b.Take();
}
}  // namespace

MeshData BuildBox() {
    Builder b;
    const float h = 0.5f;
    Face(b, {h, 0, 0}, {0, h, 0}, {0, 0, h}, {1, 0, 0});
    Face(b, {-h, 0, 0}, {0, 0, h}, {0, h, 0}, {-1, 0, 0});
    Face(b, {0, h, 0}, {0, 0, h}, {h, 0, 0}, {0, 1, 0});
    Face(b, {0, -h, 0}, {h, 0, 0}, {0, 0, h}, {0, -1, 0});
    Face(b, {0, 0, h}, {h, 0, 0}, {0, h, 0}, {0, 0, 1});
    Face(b, {0, 0, -h}, {0, h, 0}, {h, 0, 0}, {0, 0, -1});
    return b.Take();
}

MeshData BuildSphere(int slices, int stacks) {
    return RoundShape(0, std::max(slices, 3), std::max(stacks, 2));
}

MeshData BuildCapsule(float heightOverDiameter, int slices, int stacks) {
    // A ratio of 2 gives a lift of 0.5, so the ends reach y = -1 and 1; ratios below 1 give a
    // plain sphere.
    float lift = std::max(heightOverDiameter, 1.0f) * 0.5f - 0.5f;
    return RoundShape(lift, std::max(slices, 3), std::max(stacks, 2));
}

MeshData BuildCylinder(int slices) {
    Builder b;
    slices = std::max(slices, 3);
    std::vector<uint32_t> low, high, capLow, capHigh;
    for (int i = 0; i <= slices; ++i) {
        float a = 2 * eng::Mathf::PI * static_cast<float>(i) / static_cast<float>(slices);
        // Rim points are stored twice, with an outward normal for the side and a vertical one for
        // the cap, to keep the edge hard.
        Vector3 n = Ring(a, 1, 0);
        low.push_back(b.Vertex(Ring(a, 0.5f, -0.5f), n));
        high.push_back(b.Vertex(Ring(a, 0.5f, 0.5f), n));
        capLow.push_back(b.Vertex(Ring(a, 0.5f, -0.5f), {0, -1, 0}));
        capHigh.push_back(b.Vertex(Ring(a, 0.5f, 0.5f), {0, 1, 0}));
    }
    uint32_t centreLow = b.Vertex({0, -0.5f, 0}, {0, -1, 0});
    uint32_t centreHigh = b.Vertex({0, 0.5f, 0}, {0, 1, 0});
    for (int i = 0; i < slices; ++i) {
        b.Quad(low[i], low[i + 1], high[i + 1], high[i]);
        b.Triangle(centreLow, capLow[i], capLow[i + 1]);
        b.Triangle(centreHigh, capHigh[i], capHigh[i + 1]);
    }
    return b.Take();
}

MeshData BuildPlane() {
    Builder b;
    Face(b, {0, 0, 0}, {0, 0, 0.5f}, {0.5f, 0, 0}, {0, 1, 0});
    return b.Take();
}

MeshData BuildQuad() {
    Builder b;
    Face(b, {0, 0, 0}, {0, 0.5f, 0}, {0.5f, 0, 0}, {0, 0, -1});
    return b.Take();
}

}  // namespace desktop
