#pragma once
// The shapes a MeshRenderer names, built once as unit meshes: a box of side 1, a sphere, cylinder
// and capsule of diameter 1, a plane of 1 x 1 lying in x-z facing up, and a quad of 1 x 1 in x-y
// facing -z (towards a camera that looks down +z). Triangles face outwards: seen from outside in
// the game's left-handed space they run clockwise on screen.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace desktop {

struct MeshData {
    // Position x, y, z then normal x, y, z for each vertex.
    std::vector<float> vertices;
    std::vector<uint32_t> indices;
    int vertexCount() const { return static_cast<int>(vertices.size() / 6); }
    eng::Vector3 Position(uint32_t i) const {
        return {vertices[i * 6], vertices[i * 6 + 1], vertices[i * 6 + 2]};
    }
    eng::Vector3 Normal(uint32_t i) const {
        return {vertices[i * 6 + 3], vertices[i * 6 + 4], vertices[i * 6 + 5]};
    }
};

MeshData BuildBox();
MeshData BuildSphere(int slices = 24, int stacks = 16);
MeshData BuildCylinder(int slices = 24);
// heightOverDiameter is at least 1 (a capsule is never shorter than it is wide).
MeshData BuildCapsule(float heightOverDiameter, int slices = 24, int stacks = 16);
MeshData BuildPlane();
MeshData BuildQuad();

}  // namespace desktop
