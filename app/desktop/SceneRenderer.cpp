/*
 * Turns the scene into instanced OpenGL draws. Draw clears the viewport, walks the live objects
 * once to gather shapes, effects and texts, works out light and fog from the main light and
 * camera, then hands the shapes to DrawShapes and the rest to the sprite batch. DrawShapes culls,
 * sorts and groups its list, writes one run of floats per shape into a shared instance buffer, and
 * re-points each mesh's attributes into that buffer before a draw. Unit meshes are built on first
 * use and kept until the destructor. Init has to succeed before anything is drawn, because the
 * mesh uploads refer to the instance buffer it makes.
 */
#include "app/desktop/SceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <functional>
#include <tuple>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/core/Time.h"
#include "engine/media/Light.h"
#include "engine/media/ParticleSystem.h"
#include "engine/media/TextMesh.h"

namespace desktop {
namespace {
using eng::Matrix4x4;
using eng::Vector3;

// Each shape is an instance of its unit mesh: its model and normal matrices and its colour come
// with the instance, so every shape of one mesh is a single draw.
const char* kVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aModel0;
layout(location = 3) in vec4 aModel1;
layout(location = 4) in vec4 aModel2;
layout(location = 5) in vec4 aModel3;
layout(location = 6) in vec3 aNormal0;
layout(location = 7) in vec3 aNormal1;
layout(location = 8) in vec3 aNormal2;
layout(location = 9) in vec4 aColor;
uniform mat4 uView;
uniform mat4 uProjection;
out vec3 vNormal;
out float vDepth;
flat out vec4 vColor;
void main() {
    vec4 view = uView * (mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPosition, 1.0));
    vNormal = mat3(aNormal0, aNormal1, aNormal2) * aNormal;
    vDepth = view.z;
    vColor = aColor;
    gl_Position = uProjection * view;
}
)";

// Half-Lambert style light with a sky-to-ground ambient, then linear fog into the background.
const char* kFragment = R"(#version 330 core
in vec3 vNormal;
in float vDepth;
flat in vec4 vColor;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform float uLit;
uniform vec3 uFogColor;
uniform vec2 uFog;
out vec4 fragColor;
void main() {
    vec3 n = normalize(vNormal);
    float diffuse = max(dot(n, uLightDir), 0.0);
    float ambient = mix(0.38, 0.55, n.y * 0.5 + 0.5);
    vec3 light = mix(vec3(1.0), ambient + diffuse * 0.7 * uLightColor, uLit);
    vec3 color = min(vColor.rgb * light, vec3(1.0));
    float fog = clamp((uFog.y - vDepth) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0);
    fragColor = vec4(mix(uFogColor, color, fog), vColor.a);
}
)";

// Per instance: model matrix (16 floats), normal matrix (9), colour (4).
constexpr int kInstanceFloats = 29;
// Locations 0 and 1 are the mesh's own position and normal; from here on the attributes advance
// once per instance. The numbers must agree with the layout lines of the vertex shader and with
// kLayout.
constexpr GLuint kFirstInstanceAttribute = 2;

// Keeps capsule keys apart from the plain primitive numbers in meshes_: ratios of 1 to 50 in steps
// of a twentieth give keys 1020 to 2000.
constexpr int kCapsuleKeyBase = 1000;

// Matrices are indexed m[column][row]. The sign tells whether the model mirrors the shape, the
// size whether its 3 x 3 part can be inverted.
float Determinant3(const Matrix4x4& m) {
    return m.m[0][0] * (m.m[1][1] * m.m[2][2] - m.m[2][1] * m.m[1][2]) -
           m.m[1][0] * (m.m[0][1] * m.m[2][2] - m.m[2][1] * m.m[0][2]) +
           m.m[2][0] * (m.m[0][1] * m.m[1][2] - m.m[1][1] * m.m[0][2]);
}

// The inverse transpose of the model's 3 x 3 part, column-major, for normals.
bool NormalMatrix(const Matrix4x4& model, float out[9]) {
    // A shape squashed flat has no inverse, so the caller drops it. The limit is on volume: an
    // even scale of 0.001 gives 1e-9 and passes, while a zero on one axis gives 0 and fails.
    if (std::fabs(Determinant3(model)) < 1e-12f) return false;
    Matrix4x4 inv = model.inverse();
    // Column c of the result is read from row c of the inverse, which does the transposing. It
    // keeps normals at right angles to surfaces that are stretched unevenly.
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r)
            out[c * 3 + r] = inv.m[r][c];
    return true;
}

// The layer is cut to its low five bits so the shift stays within the 32 bits of the mask.
bool Seen(const eng::GameObject* go, int cullingMask) {
    return (cullingMask & (1 << (go->layer() & 31))) != 0;
}

// Particle looks that stay the same from frame to frame: a number from 0 to 1 per particle.
float Hash01(uint32_t seed, uint32_t i) {
    // The shifts and multiplications spread a change in seed or index over the whole word, so
    // neighbouring particles get unrelated numbers. Unsigned overflow simply wraps, which the
    // mixing relies on.
    uint32_t h = seed ^ (i * 0x9E3779B9u);
    h ^= h >> 16;
    h *= 0x85EBCA6Bu;
    h ^= h >> 13;
    h *= 0xC2B2AE35u;
    h ^= h >> 16;
    // Keeps 24 bits, as many as a float holds exactly; both 0 and 1 can come out.
    return static_cast<float>(h & 0xFFFFFF) / static_cast<float>(0xFFFFFF);
}

// A white square whose alpha falls from the centre to nothing at the inscribed circle, so the tint
// given with a quad alone decides the sprite's colour.
Image SoftDot(int size) {
    Image img{size, size, std::vector<uint8_t>(static_cast<size_t>(size) * size * 4, 255)};
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Samples at pixel centres, mapped to -1 to 1: with size 32, x = 0 gives -0.96875 and
            // x = 31 gives 0.96875, so the dot is symmetric.
            float dx = (x + 0.5f) / size * 2 - 1, dy = (y + 0.5f) / size * 2 - 1;
            float d = std::sqrt(dx * dx + dy * dy);
            float a = std::clamp(1.0f - d, 0.0f, 1.0f);
            // Squaring softens the rim: half way out a is 0.5 and the stored alpha is 64, not 128.
            img.rgba[(static_cast<size_t>(y) * size + x) * 4 + 3] =
                static_cast<uint8_t>(std::lround(255 * a * a));
        }
    return img;
}

// Absolute values keep a mirrored axis from cancelling the others: a scale of (-1, 1, 1) averages
// to 1.
float MeanScale(const eng::Transform* t) {
    Vector3 s = t->lossyScale();
    return (std::fabs(s.x) + std::fabs(s.y) + std::fabs(s.z)) / 3.0f;
}

// The radius of the ball round the unit mesh's centre that holds all of it.
float UnitRadius(const ShapeDraw& s) {
    // A capsule reaches half its height, with the same limits on the ratio as in MeshFor: ratio 3
    // gives 1.5. The other constants are rounded up, 0.7072 from half a unit square's diagonal and
    // 0.8661 from half a unit cube's, so no corner pokes out of the ball and gets culled early.
    switch (s.primitive) {
        case eng::PrimitiveType::Sphere:
            return 0.5f;
        case eng::PrimitiveType::Capsule:
            return std::max(0.5f, std::clamp(s.capsuleRatio, 1.0f, 50.0f) * 0.5f);
        case eng::PrimitiveType::Cylinder:
        case eng::PrimitiveType::Plane:
        case eng::PrimitiveType::Quad:
            return 0.7072f;
        default:
            return 0.8661f;
    }
}

// The six planes of what a camera sees, from its clip matrix; inside where all are >= 0.
struct Frustum {
    // A plane is (a, b, c, d) with its normal pointing inwards; a*x + b*y + c*z + d is the signed
    // distance of a point.
    float planes[6][4];
    explicit Frustum(const Matrix4x4& clip) {
        // Clip space keeps -w <= x, y, z <= w, and each bound is one plane: the w row plus or
        // minus an axis row. For p = 3 the axis is 1 and the sign -1, which gives w - y >= 0, the
        // top edge.
        for (int p = 0; p < 6; ++p) {
            const int axis = p / 2;
            const float sign = p % 2 ? -1.0f : 1.0f;
            float len = 0;
            for (int c = 0; c < 4; ++c)
                planes[p][c] = clip.m[c][3] + sign * clip.m[c][axis];
            for (int c = 0; c < 3; ++c)
                len += planes[p][c] * planes[p][c];
            // Scaling by the length of the normal makes the plane's value a distance in world
            // units; without it the comparison with a radius would mean nothing. A zero normal is
            // left alone to avoid dividing by zero.
            len = std::sqrt(len);
            if (len > 0)
                for (float& v : planes[p])
                    v /= len;
        }
    }
    bool Sees(const Vector3& centre, float radius) const {
        // Only a ball wholly behind one plane is rejected. One just outside a corner of the view
        // can still pass, which costs a needless draw but hides nothing.
        for (const auto& q : planes)
            if (q[0] * centre.x + q[1] * centre.y + q[2] * centre.z + q[3] < -radius) return false;
        return true;
    }
};

// Whether any of the shape can be in sight: its bounding ball against the view's planes.
bool Sees(const Frustum& frustum, const ShapeDraw& s) {
    // The longest column of the 3 x 3 part is the largest stretch along an axis, compared as
    // squares with one root at the end. A box scaled to (1, 4, 2) gets 16, so its radius is 0.8661
    // * 4, about 3.46.
    float longest = 0;
    for (int c = 0; c < 3; ++c)
        longest = std::max(longest, s.model.m[c][0] * s.model.m[c][0] + s.model.m[c][1] * s.model.m[c][1] +
                                        s.model.m[c][2] * s.model.m[c][2]);
    // The fourth column is where the model puts the unit mesh's centre.
    const Vector3 centre{s.model.m[3][0], s.model.m[3][1], s.model.m[3][2]};
    return frustum.Sees(centre, UnitRadius(s) * std::sqrt(longest));
}
}  // namespace

// Deletes GL objects, so the context that made them must still be current. The guards cover a
// renderer whose Init was not run or failed.
SceneRenderer::~SceneRenderer() {
    if (instanceVbo_) glDeleteBuffers(1, &instanceVbo_);
    for (auto& [key, m] : meshes_) {
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ebo);
        glDeleteVertexArrays(1, &m.vao);
    }
    if (program_) glDeleteProgram(program_);
    DeleteTexture(particleTexture_);
}

// On failure it returns before making the texture and the instance buffer, and their handles stay
// 0.
bool SceneRenderer::Init(std::string* error) {
    program_ = BuildProgram(kVertex, kFragment, error);
    if (!program_) return false;
    uView_ = glGetUniformLocation(program_, "uView");
    uProjection_ = glGetUniformLocation(program_, "uProjection");
    uLightDir_ = glGetUniformLocation(program_, "uLightDir");
    uLightColor_ = glGetUniformLocation(program_, "uLightColor");
    uLit_ = glGetUniformLocation(program_, "uLit");
    uFogColor_ = glGetUniformLocation(program_, "uFogColor");
    uFog_ = glGetUniformLocation(program_, "uFog");
    particleTexture_ = UploadTexture(SoftDot(32), false);
    // Must exist before the first Upload, which ties each mesh's vertex array to it. Its contents
    // are filled anew by DrawShapes.
    glGenBuffers(1, &instanceVbo_);
    return true;
}

// Records a mesh's whole attribute setup in one vertex array, so drawing needs only that array
// bound and its instance pointers moved.
SceneRenderer::GpuMesh SceneRenderer::Upload(const MeshData& mesh) {
    GpuMesh g;
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glGenBuffers(1, &g.ebo);
    // Bound first because the element buffer binding and the attribute pointers below are stored
    // in whichever vertex array is current.
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(float)),
                 mesh.vertices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint32_t)),
                 mesh.indices.data(), GL_STATIC_DRAW);
    // A vertex is six floats, position then normal, so the normal starts 12 bytes in and the
    // stride is 24.
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float),
                          reinterpret_cast<void*>(3 * sizeof(float)));
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    // Divisor 1 moves these eight attributes on once per instance; with the default 0 they would
    // advance with every vertex.
    for (GLuint a = kFirstInstanceAttribute; a < kFirstInstanceAttribute + 8; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribDivisor(a, 1);
    }
    PointInstances(0);
    // Unbinding keeps later element buffer binds from changing this mesh's array.
    glBindVertexArray(0);
    g.count = static_cast<GLsizei>(mesh.indices.size());
    return g;
}

// Points the bound mesh's instance attributes at the instance buffer from instance first on.
void SceneRenderer::PointInstances(size_t first) {
    // 29 floats make a stride of 116 bytes. The offsets below must match the order in which
    // DrawShapes writes an instance.
    constexpr auto stride = static_cast<GLsizei>(kInstanceFloats * sizeof(float));
    // Model columns, normal columns, colour: (attribute, components, float offset).
    static constexpr int kLayout[8][3] = {{2, 4, 0},  {3, 4, 4},  {4, 4, 8},  {5, 4, 12},
                                          {6, 3, 16}, {7, 3, 19}, {8, 3, 22}, {9, 4, 25}};
    // glVertexAttribPointer captures the buffer bound at the time of the call, so this bind has to
    // come before the loop.
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    // The draw call used here takes no starting instance, so a later run is reached by shifting
    // the pointers: the colour of instance 3 starts at float 3 * 29 + 25 = 112, byte 448.
    for (const auto& [attribute, size, offset] : kLayout)
        glVertexAttribPointer(
            static_cast<GLuint>(attribute), size, GL_FLOAT, GL_FALSE, stride,
            reinterpret_cast<void*>((first * kInstanceFloats + static_cast<size_t>(offset)) * sizeof(float)));
}

// Finds or builds the unit mesh for a shape. The returned reference stays good while other meshes
// are added, since std::map does not move its elements; DrawShapes keeps pointers to them for the
// length of a call.
const SceneRenderer::GpuMesh& SceneRenderer::MeshFor(const ShapeDraw& shape) {
    int key = static_cast<int>(shape.primitive);
    // Rounding to twentieths lets capsules of nearly equal proportions share a mesh and a draw:
    // 2.33 * 20 is 46.6, so the key is 1047 and the mesh has ratio 2.35.
    if (shape.primitive == eng::PrimitiveType::Capsule)
        key =
            kCapsuleKeyBase + static_cast<int>(std::lround(std::clamp(shape.capsuleRatio, 1.0f, 50.0f) * 20));
    if (auto it = meshes_.find(key); it != meshes_.end()) return it->second;
    MeshData data;
    switch (shape.primitive) {
        case eng::PrimitiveType::Sphere:
            data = BuildSphere();
            break;
        case eng::PrimitiveType::Cylinder:
            data = BuildCylinder();
            break;
        case eng::PrimitiveType::Capsule:
            // The ratio comes back out of the key, not from the shape, so the mesh does not depend
            // on which capsule asked first.
            data = BuildCapsule(static_cast<float>(key - kCapsuleKeyBase) / 20.0f);
            break;
        case eng::PrimitiveType::Plane:
            data = BuildPlane();
            break;
        case eng::PrimitiveType::Quad:
            data = BuildQuad();
            break;
        // A primitive without a case of its own becomes a box.
        default:
            data = BuildBox();
            break;
    }
    return meshes_.emplace(key, Upload(data)).first->second;
}

// Applies the same test as DrawShapes, but works out the planes anew on each call.
bool SceneRenderer::InSight(const ShapeDraw& shape, const Matrix4x4& clipFromWorld) {
    return Sees(Frustum(clipFromWorld), shape);
}

// Folds the renderer's size and centre into one matrix over a unit mesh. When it returns false,
// out is untouched.
bool SceneRenderer::ShapeOf(const eng::MeshRenderer& r, const Matrix4x4& localToWorld, ShapeDraw& out) {
    if (r.primitive == eng::PrimitiveType::None) return false;
    const Vector3 s = r.size;
    Vector3 scale = s;
    out.capsuleRatio = 1;
    // Round shapes take their width from x alone, so an uneven size cannot squash their
    // cross-section.
    switch (r.primitive) {
        case eng::PrimitiveType::Sphere:
            scale = {s.x, s.x, s.x};
            break;
        case eng::PrimitiveType::Cylinder:
            scale = {s.x, s.y, s.x};
            break;
        case eng::PrimitiveType::Capsule:
            // An even scale keeps the caps round; the height goes into the mesh's ratio instead.
            // Size x 0.5 and y 1.5 give scale 0.5 and ratio 3. MeshFor raises ratios below 1 to 1.
            scale = {s.x, s.x, s.x};
            // A width near zero would make the division blow up, so the ratio falls back to 1.
            out.capsuleRatio = std::fabs(s.x) > 1e-6f ? std::fabs(s.y / s.x) : 1.0f;
            break;
        case eng::PrimitiveType::Plane:
            // The unused axis gets 1, not 0: a zero would leave the matrix without an inverse and
            // NormalMatrix would reject the shape. Quads do the same with z.
            scale = {s.x, 1, s.z};
            break;
        case eng::PrimitiveType::Quad:
            scale = {s.x, s.y, 1};
            break;
        default:
            break;
    }
    out.primitive = r.primitive;
    // Read from right to left: the size, then the offset to the centre, then the object's own
    // placement, so the object's scale stretches the offset too.
    out.model = localToWorld * Matrix4x4::TRS(r.center, eng::Quaternion::identity(), scale);
    out.color = r.color;
    return true;
}

void SceneRenderer::DrawShapes(std::vector<ShapeDraw> shapes, const Matrix4x4& view,
                               const Matrix4x4& projection, const Lighting& lighting) {
    glUseProgram(program_);
    glUniformMatrix4fv(uView_, 1, GL_FALSE, Data(view));
    glUniformMatrix4fv(uProjection_, 1, GL_FALSE, Data(projection));
    glUniform3f(uLightDir_, lighting.towardsLight.x, lighting.towardsLight.y, lighting.towardsLight.z);
    glUniform3f(uLightColor_, lighting.color.r, lighting.color.g, lighting.color.b);
    glUniform1f(uLit_, lighting.lit ? 1.0f : 0.0f);
    glUniform3f(uFogColor_, lighting.fogColor.r, lighting.fogColor.g, lighting.fogColor.b);
    glUniform2f(uFog_, lighting.fogStart, lighting.fogEnd);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);

    // What is drawn the same way is one instanced draw: the same unit mesh, two-sided or not,
    // mirrored or not. Solid shapes go first, grouped so, each group nearest first (what is hidden
    // then costs no shading); see-through shapes after them, farthest first, without writing depth,
    // neighbours in that order sharing a draw.
    struct Item {
        // Points into meshes_, whose elements stay put while further meshes are uploaded during
        // the gathering loop.
        const GpuMesh* mesh;
        bool flat, mirrored, clear;
        // Number of the solid group the item belongs to; see-through items share 0 because only
        // their distance may order them.
        int group;
        float order;
        size_t shape;
        float normal[9];
    };
    const Frustum frustum(projection * view);
    std::vector<Item> items;
    items.reserve(shapes.size());
    // Groups are numbered in the order they first turn up, so the draw order does not hang on
    // pointer values.
    std::map<std::tuple<const GpuMesh*, bool, bool>, int> groups;
    for (size_t i = 0; i < shapes.size(); ++i) {
        const ShapeDraw& s = shapes[i];
        Item item;
        // NormalMatrix also fills item.normal, which the instance data needs later. These tests
        // come before MeshFor, so a shape out of sight does not cause a mesh to be built.
        if (s.color.a <= 0.001f || !NormalMatrix(s.model, item.normal) || !Sees(frustum, s)) continue;
        item.mesh = &MeshFor(s);
        // Planes and quads are sheets without thickness, so back-face culling is turned off for
        // them and both sides show.
        item.flat = s.primitive == eng::PrimitiveType::Plane || s.primitive == eng::PrimitiveType::Quad;
        // Seen from outside, the game's left-handed faces run clockwise on screen; a mirrored
        // shape turns them round.
        item.mirrored = Determinant3(s.model) < 0;
        item.clear = s.color.a < 0.999f;
        // Distance along the view direction, growing away from the camera. It is measured at the
        // shape's centre, so large see-through shapes that overlap are ordered by their centres
        // only.
        const float depth = view.MultiplyPoint3x4(s.model.MultiplyPoint3x4(Vector3::zero())).z;
        // emplace leaves a known key's number as it is; a new key gets the count so far, so a
        // third group becomes 2.
        item.group = item.clear ? 0
                                : groups
                                      .emplace(std::tuple{item.mesh, item.flat, item.mirrored},
                                               static_cast<int>(groups.size()))
                                      .first->second;
        // The sort is ascending, so negating puts the farthest first: depths 5 and 9 become -5 and
        // -9, and 9 is drawn before 5.
        item.order = item.clear ? -depth : depth;
        item.shape = i;
        items.push_back(item);
    }
    // The stable sort keeps equal items in the order they were given, so see-through shapes at the
    // same depth do not swap places between frames with the same input.
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        if (a.clear != b.clear) return b.clear;
        if (a.group != b.group) return a.group < b.group;
        return a.order < b.order;
    });

    instances_.resize(items.size() * kInstanceFloats);
    for (size_t i = 0; i < items.size(); ++i) {
        const ShapeDraw& s = shapes[items[i].shape];
        // Floats 0 to 15 are the model matrix, 16 to 24 the normal matrix and 25 to 28 the colour,
        // as PointInstances expects.
        float* out = &instances_[i * kInstanceFloats];
        std::copy_n(Data(s.model), 16, out);
        std::copy_n(items[i].normal, 9, out + 16);
        out[25] = s.color.r, out[26] = s.color.g, out[27] = s.color.b, out[28] = s.color.a;
    }
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    // Replaces the whole buffer, so nothing from an earlier DrawShapes call has to be kept.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances_.size() * sizeof(float)),
                 instances_.data(), GL_STREAM_DRAW);

    // Both counts describe the latest DrawShapes call, so drawing an icon overwrites those of the
    // scene.
    shapesDrawn_ = static_cast<int>(items.size());
    drawCalls_ = 0;
    // Takes runs of neighbours that share mesh and state. See-through shapes of meshes A, A, B, A
    // need three draws, since joining the last A to the first two would break the far-to-near
    // order.
    for (size_t first = 0; first < items.size();) {
        const Item& head = items[first];
        size_t end = first + 1;
        while (end < items.size() && items[end].mesh == head.mesh && items[end].flat == head.flat &&
               items[end].mirrored == head.mirrored && items[end].clear == head.clear)
            ++end;
        glDepthMask(head.clear ? GL_FALSE : GL_TRUE);
        if (head.clear) {
            glEnable(GL_BLEND);
            // Alpha has its own factors so that the target collects coverage: a 0.5 shape over an
            // empty target leaves alpha 0.5, where the colour factors would leave 0.25.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        } else {
            glDisable(GL_BLEND);
        }
        glFrontFace(head.mirrored ? GL_CCW : GL_CW);
        if (head.flat)
            glDisable(GL_CULL_FACE);
        else
            glEnable(GL_CULL_FACE);
        glBindVertexArray(head.mesh->vao);
        // Has to follow the bind above, because it changes the pointers of the bound vertex array.
        PointInstances(first);
        glDrawElementsInstanced(GL_TRIANGLES, head.mesh->count, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(end - first));
        ++drawCalls_;
        first = end;
    }
    // Hands back depth writes on, culling and blending off and the default winding. The program
    // and the depth test stay set.
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glFrontFace(GL_CCW);
}

void SceneRenderer::Draw(const Viewport& vp) {
    glViewport(vp.x, vp.y, vp.width, vp.height);
    // glClear ignores the viewport, so the scissor box is what keeps the clear inside the game's
    // area of the window.
    glEnable(GL_SCISSOR_TEST);
    glScissor(vp.x, vp.y, vp.width, vp.height);
    eng::Camera* camera = eng::Camera::main();
    eng::Color bg = camera ? camera->backgroundColor() : eng::Color::black();
    glClearColor(bg.r, bg.g, bg.b, 1.0f);
    // glClear obeys the depth mask; with writes off, the old depth values would survive.
    glDepthMask(GL_TRUE);
    glClearDepth(1.0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    shapesDrawn_ = 0;
    if (!camera) return;

    // One walk over the objects finds everything the scene draws: shapes, effects and 3D texts.
    const int mask = camera->cullingMask();
    std::vector<ShapeDraw> shapes;
    // These raw pointers are collected anew on each walk and used later in the same call, before
    // the objects can change.
    particles_.clear();
    textMeshes_.clear();
    for (eng::GameObject* go : eng::Player::Get().AllObjects()) {
        if (!go->activeInHierarchy() || !Seen(go, mask)) continue;
        for (const auto& component : go->components()) {
            if (auto* r = dynamic_cast<eng::MeshRenderer*>(component.get())) {
                ShapeDraw shape;
                if (r->isVisible() && ShapeOf(*r, go->transform()->localToWorldMatrix(), shape))
                    shapes.push_back(shape);
            } else if (auto* ps = dynamic_cast<eng::ParticleSystem*>(component.get())) {
                particles_.push_back(ps);
            } else if (auto* tm = dynamic_cast<eng::TextMesh*>(component.get())) {
                textMeshes_.push_back(tm);
            }
        }
    }
    Lighting lighting;
    if (const eng::Light* light = eng::Light::main()) {
        lighting.lit = true;
        // A light shines along its forward axis, while the shader wants the direction back to it.
        lighting.towardsLight = (-light->transform()->forward()).normalized();
        // A negative intensity counts as no light rather than darkening the scene.
        float k = std::max(light->intensity, 0.0f);
        lighting.color = {light->color.r * k, light->color.g * k, light->color.b * k, 1};
    }
    // Distance fades into the background, from half way to the far plane (at most 60 to 160
    // units out) to the far plane.
    lighting.fogColor = bg;
    // A far plane at 1000 gives fog from 60 to 160; one at 100 gives 50 to 100.
    lighting.fogEnd = std::min(camera->farClipPlane(), 160.0f);
    lighting.fogStart = std::min(camera->farClipPlane() * 0.5f, 60.0f);
    // Shapes go first so that sprites and texts blend over finished colours.
    DrawShapes(std::move(shapes), camera->worldToCameraMatrix(), camera->projectionMatrix(), lighting);
    DrawParticles(*camera);
    DrawTextMeshes(*camera);
}

// Spans the sprites with the camera's right and up vectors so they face it. Positions are computed
// from the clock alone; no particle is stored between frames.
void SceneRenderer::DrawParticles(const eng::Camera& camera) {
    const Vector3 right = camera.transform()->right(), up = camera.transform()->up();
    bool begun = false;
    for (eng::ParticleSystem* ps : particles_) {
        const eng::GameObject* go = ps->gameObject();
        if (!ps->enabled()) continue;
        // Only the effect's state is known: draw a plausible fountain of sparks while it emits,
        // fading while its last particles live on.
        float fade = ps->isEmitting() ? 1.0f : (!ps->isStopped() && ps->emissionEnabled()) ? 0.5f : 0.0f;
        // Fade is 1 while emitting, 0.5 when emission has paused but the effect is neither stopped
        // nor switched off, and otherwise 0, which skips it.
        if (fade <= 0) continue;
        // The batch is begun by the first effect that really draws, and shared by the rest as they
        // use one texture.
        if (!begun) {
            batch_.Begin(camera.projectionMatrix() * camera.worldToCameraMatrix(), true);
            batch_.SetTexture(particleTexture_);
            begun = true;
        }
        const eng::Transform* t = go->transform();
        const float scale = MeanScale(t);
        // The lower limit also protects the division by life below.
        const float life = std::clamp(ps->startLifetime(), 0.2f, 2.0f);
        const float now =
            static_cast<float>(ps->useUnscaledTime() ? eng::Time::unscaledTime() : eng::Time::time());
        // Seeding from the name keeps an effect's look steady; effects of the same name get the
        // same pattern.
        const auto seed = static_cast<uint32_t>(std::hash<std::string>{}(go->name()));
        constexpr int kCount = 24;
        for (int i = 0; i < kCount; ++i) {
            auto idx = static_cast<uint32_t>(i);
            // Start times are spread evenly over one life and wrap round. With life 2 and now 3,
            // particle 6 has 1.5 + 0.25 = 1.75, so it is 0.75 through its life and 1.5 seconds
            // old.
            float age01 = std::fmod(now / life + static_cast<float>(i) / kCount, 1.0f);
            float age = age01 * life;
            // Three hash slots per particle, for angle, spread and speed, keep the three values
            // independent.
            float a = Hash01(seed, idx * 3) * 2 * eng::Mathf::PI;
            float spread = 0.35f * Hash01(seed, idx * 3 + 1);
            Vector3 dir =
                t->TransformDirection(Vector3{std::cos(a) * spread, 1, std::sin(a) * spread}.normalized());
            float speed = (1.5f + Hash01(seed, idx * 3 + 2)) * scale;
            // The direction turns with the effect, but the fall is straight down in the world,
            // growing with the square of the age.
            Vector3 p = t->position() + dir * (speed * age) + Vector3{0, -0.8f * scale * age * age, 0};
            float size = 0.18f * scale * (1 + age01);
            eng::Color c = eng::Color::Lerp({1, 0.95f, 0.7f, 1}, {1, 0.55f, 0.2f, 1}, age01);
            // Alpha reaches zero at the end of a life, which hides the jump back to the start.
            c.a = (1 - age01) * 0.9f * fade;
            Vector3 q[4] = {p - right * size - up * size, p - right * size + up * size,
                            p + right * size + up * size, p + right * size - up * size};
            batch_.Quad(q, {0, 1}, {1, 0}, c);
        }
    }
    if (begun) batch_.End();
}

// Renders each text to a picture at a fixed pixel size, then scales it to world units on a quad.
void SceneRenderer::DrawTextMeshes(const eng::Camera& camera) {
    constexpr int kRasterPixels = 64;
    bool begun = false;
    for (eng::TextMesh* tm : textMeshes_) {
        const eng::GameObject* go = tm->gameObject();
        if (tm->text.empty() || tm->color.a <= 0.001f) continue;
        TextRequest request;
        request.pixelSize = kRasterPixels;
        // The run is opaque; the text's own alpha is applied to the quad, so fading a text leaves
        // the request unchanged.
        request.runs.push_back({tm->text, {tm->color.r, tm->color.g, tm->color.b, 1}});
        request.align = tm->alignment == eng::TextAlignment::Center  ? HAlign::Center
                        : tm->alignment == eng::TextAlignment::Right ? HAlign::Right
                                                                     : HAlign::Left;
        request.lineSpacing = tm->lineSpacing;
        const TextTexture* tex = texts_.Get(request);
        if (!tex) continue;
        if (!begun) {
            batch_.Begin(camera.projectionMatrix() * camera.worldToCameraMatrix(), true);
            begun = true;
        }
        // A letter's height in the world: a tenth of the font size times the character size.
        float em = tm->characterSize * static_cast<float>(tm->fontSize > 0 ? tm->fontSize : 13) * 0.1f;
        // World units per picture pixel. Font size 20 and character size 1 give a letter height of
        // 2, so a pixel is 0.03125 and a picture 256 pixels wide spans 8 units.
        float unit = em / kRasterPixels;
        float w = static_cast<float>(tex->width) * unit, h = static_cast<float>(tex->height) * unit;
        // The arithmetic needs anchors numbered row by row from the upper left: 5 is column 2 of
        // row 1, so ax is 1 and ay 0.5.
        int anchor = static_cast<int>(tm->anchor);
        float ax = static_cast<float>(anchor % 3) * 0.5f;  // 0 left, 0.5 centre, 1 right
        float ay = static_cast<float>(anchor / 3) * 0.5f;  // 0 upper, 0.5 middle, 1 lower
        // Places the object's origin at the anchor. For anchor 5 and a picture of 8 by 2, x runs
        // from -8 to 0 and y from -1 to 1.
        float x0 = -ax * w, x1 = x0 + w, y1 = ay * h, y0 = y1 - h;
        // The corners go through the object's matrix, so the text turns and scales with it and
        // does not swing towards the camera.
        Matrix4x4 m = go->transform()->localToWorldMatrix();
        Vector3 q[4] = {m.MultiplyPoint3x4({x0, y0, 0}), m.MultiplyPoint3x4({x0, y1, 0}),
                        m.MultiplyPoint3x4({x1, y1, 0}), m.MultiplyPoint3x4({x1, y0, 0})};
        batch_.SetTexture(tex->texture);
        batch_.Quad(q, {0, 1}, {1, 0}, {1, 1, 1, tm->color.a});
    }
    if (begun) batch_.End();
}

}  // namespace desktop
