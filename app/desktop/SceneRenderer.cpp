#include "app/desktop/SceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <functional>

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

const char* kVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModel;
uniform mat4 uView;
uniform mat4 uProjection;
uniform mat3 uNormal;
out vec3 vNormal;
out float vDepth;
void main() {
    vec4 view = uView * (uModel * vec4(aPosition, 1.0));
    vNormal = uNormal * aNormal;
    vDepth = view.z;
    gl_Position = uProjection * view;
}
)";

// Half-Lambert style light with a sky-to-ground ambient, then linear fog into the background.
const char* kFragment = R"(#version 330 core
in vec3 vNormal;
in float vDepth;
uniform vec4 uColor;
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
    vec3 color = min(uColor.rgb * light, vec3(1.0));
    float fog = clamp((uFog.y - vDepth) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0);
    fragColor = vec4(mix(uFogColor, color, fog), uColor.a);
}
)";

constexpr int kCapsuleKeyBase = 1000;

float Determinant3(const Matrix4x4& m) {
    return m.m[0][0] * (m.m[1][1] * m.m[2][2] - m.m[2][1] * m.m[1][2]) -
           m.m[1][0] * (m.m[0][1] * m.m[2][2] - m.m[2][1] * m.m[0][2]) +
           m.m[2][0] * (m.m[0][1] * m.m[1][2] - m.m[1][1] * m.m[0][2]);
}

// The inverse transpose of the model's 3 x 3 part, column-major, for normals.
bool NormalMatrix(const Matrix4x4& model, float out[9]) {
    if (std::fabs(Determinant3(model)) < 1e-12f) return false;
    Matrix4x4 inv = model.inverse();
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r)
            out[c * 3 + r] = inv.m[r][c];
    return true;
}

bool Seen(const eng::GameObject* go, int cullingMask) {
    return (cullingMask & (1 << (go->layer() & 31))) != 0;
}

// Particle looks that stay the same from frame to frame: a number from 0 to 1 per particle.
float Hash01(uint32_t seed, uint32_t i) {
    uint32_t h = seed ^ (i * 0x9E3779B9u);
    h ^= h >> 16;
    h *= 0x85EBCA6Bu;
    h ^= h >> 13;
    h *= 0xC2B2AE35u;
    h ^= h >> 16;
    return static_cast<float>(h & 0xFFFFFF) / static_cast<float>(0xFFFFFF);
}

Image SoftDot(int size) {
    Image img{size, size, std::vector<uint8_t>(static_cast<size_t>(size) * size * 4, 255)};
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float dx = (x + 0.5f) / size * 2 - 1, dy = (y + 0.5f) / size * 2 - 1;
            float d = std::sqrt(dx * dx + dy * dy);
            float a = std::clamp(1.0f - d, 0.0f, 1.0f);
            img.rgba[(static_cast<size_t>(y) * size + x) * 4 + 3] =
                static_cast<uint8_t>(std::lround(255 * a * a));
        }
    return img;
}

float MeanScale(const eng::Transform* t) {
    Vector3 s = t->lossyScale();
    return (std::fabs(s.x) + std::fabs(s.y) + std::fabs(s.z)) / 3.0f;
}
}  // namespace

SceneRenderer::~SceneRenderer() {
    for (auto& [key, m] : meshes_) {
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ebo);
        glDeleteVertexArrays(1, &m.vao);
    }
    if (program_) glDeleteProgram(program_);
    DeleteTexture(particleTexture_);
}

bool SceneRenderer::Init(std::string* error) {
    program_ = BuildProgram(kVertex, kFragment, error);
    if (!program_) return false;
    uModel_ = glGetUniformLocation(program_, "uModel");
    uView_ = glGetUniformLocation(program_, "uView");
    uProjection_ = glGetUniformLocation(program_, "uProjection");
    uNormal_ = glGetUniformLocation(program_, "uNormal");
    uColor_ = glGetUniformLocation(program_, "uColor");
    uLightDir_ = glGetUniformLocation(program_, "uLightDir");
    uLightColor_ = glGetUniformLocation(program_, "uLightColor");
    uLit_ = glGetUniformLocation(program_, "uLit");
    uFogColor_ = glGetUniformLocation(program_, "uFogColor");
    uFog_ = glGetUniformLocation(program_, "uFog");
    particleTexture_ = UploadTexture(SoftDot(32), false);
    return true;
}

SceneRenderer::GpuMesh SceneRenderer::Upload(const MeshData& mesh) {
    GpuMesh g;
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glGenBuffers(1, &g.ebo);
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(float)),
                 mesh.vertices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint32_t)),
                 mesh.indices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float),
                          reinterpret_cast<void*>(3 * sizeof(float)));
    glBindVertexArray(0);
    g.count = static_cast<GLsizei>(mesh.indices.size());
    return g;
}

const SceneRenderer::GpuMesh& SceneRenderer::MeshFor(const ShapeDraw& shape) {
    int key = static_cast<int>(shape.primitive);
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
            data = BuildCapsule(static_cast<float>(key - kCapsuleKeyBase) / 20.0f);
            break;
        case eng::PrimitiveType::Plane:
            data = BuildPlane();
            break;
        case eng::PrimitiveType::Quad:
            data = BuildQuad();
            break;
        default:
            data = BuildBox();
            break;
    }
    return meshes_.emplace(key, Upload(data)).first->second;
}

bool SceneRenderer::ShapeOf(const eng::MeshRenderer& r, const Matrix4x4& localToWorld, ShapeDraw& out) {
    if (r.primitive == eng::PrimitiveType::None) return false;
    const Vector3 s = r.size;
    Vector3 scale = s;
    out.capsuleRatio = 1;
    switch (r.primitive) {
        case eng::PrimitiveType::Sphere:
            scale = {s.x, s.x, s.x};
            break;
        case eng::PrimitiveType::Cylinder:
            scale = {s.x, s.y, s.x};
            break;
        case eng::PrimitiveType::Capsule:
            scale = {s.x, s.x, s.x};
            out.capsuleRatio = std::fabs(s.x) > 1e-6f ? std::fabs(s.y / s.x) : 1.0f;
            break;
        case eng::PrimitiveType::Plane:
            scale = {s.x, 1, s.z};
            break;
        case eng::PrimitiveType::Quad:
            scale = {s.x, s.y, 1};
            break;
        default:
            break;
    }
    out.primitive = r.primitive;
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

    // See-through shapes after the solid ones, farthest first, without writing depth.
    std::vector<std::pair<float, size_t>> order;
    for (size_t i = 0; i < shapes.size(); ++i) {
        bool clear = shapes[i].color.a < 0.999f;
        float depth = view.MultiplyPoint3x4(shapes[i].model.MultiplyPoint3x4(Vector3::zero())).z;
        order.push_back({clear ? -depth : -1e30f, i});
    }
    std::stable_sort(order.begin(), order.end(), [](auto& a, auto& b) { return a.first < b.first; });

    shapesDrawn_ = 0;
    for (auto& [key, i] : order) {
        const ShapeDraw& s = shapes[i];
        float normal[9];
        if (s.color.a <= 0.001f || !NormalMatrix(s.model, normal)) continue;
        bool clear = s.color.a < 0.999f;
        glDepthMask(clear ? GL_FALSE : GL_TRUE);
        if (clear) {
            glEnable(GL_BLEND);
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        } else {
            glDisable(GL_BLEND);
        }
        // Seen from outside, the game's left-handed faces run clockwise on screen; a mirrored
        // shape turns them round.
        glFrontFace(Determinant3(s.model) < 0 ? GL_CCW : GL_CW);
        bool flat = s.primitive == eng::PrimitiveType::Plane || s.primitive == eng::PrimitiveType::Quad;
        if (flat)
            glDisable(GL_CULL_FACE);
        else
            glEnable(GL_CULL_FACE);
        glUniformMatrix4fv(uModel_, 1, GL_FALSE, Data(s.model));
        glUniformMatrix3fv(uNormal_, 1, GL_FALSE, normal);
        glUniform4f(uColor_, s.color.r, s.color.g, s.color.b, s.color.a);
        const GpuMesh& mesh = MeshFor(s);
        glBindVertexArray(mesh.vao);
        glDrawElements(GL_TRIANGLES, mesh.count, GL_UNSIGNED_INT, nullptr);
        ++shapesDrawn_;
    }
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glFrontFace(GL_CCW);
}

void SceneRenderer::Draw(const Viewport& vp) {
    glViewport(vp.x, vp.y, vp.width, vp.height);
    glEnable(GL_SCISSOR_TEST);
    glScissor(vp.x, vp.y, vp.width, vp.height);
    eng::Camera* camera = eng::Camera::main();
    eng::Color bg = camera ? camera->backgroundColor() : eng::Color::black();
    glClearColor(bg.r, bg.g, bg.b, 1.0f);
    glDepthMask(GL_TRUE);
    glClearDepth(1.0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    shapesDrawn_ = 0;
    if (!camera) return;

    const int mask = camera->cullingMask();
    std::vector<ShapeDraw> shapes;
    for (eng::GameObject* go : eng::Player::Get().AllObjects()) {
        if (!go->activeInHierarchy() || !Seen(go, mask)) continue;
        for (eng::MeshRenderer* r : go->GetComponents<eng::MeshRenderer>()) {
            ShapeDraw shape;
            if (r->isVisible() && ShapeOf(*r, go->transform()->localToWorldMatrix(), shape))
                shapes.push_back(shape);
        }
    }
    Lighting lighting;
    if (const eng::Light* light = eng::Light::main()) {
        lighting.lit = true;
        lighting.towardsLight = (-light->transform()->forward()).normalized();
        float k = std::max(light->intensity, 0.0f);
        lighting.color = {light->color.r * k, light->color.g * k, light->color.b * k, 1};
    }
    // Distance fades into the background, from half way to the far plane (at most 60 to 160
    // units out) to the far plane.
    lighting.fogColor = bg;
    lighting.fogEnd = std::min(camera->farClipPlane(), 160.0f);
    lighting.fogStart = std::min(camera->farClipPlane() * 0.5f, 60.0f);
    DrawShapes(std::move(shapes), camera->worldToCameraMatrix(), camera->projectionMatrix(), lighting);
    DrawParticles(*camera, mask);
    DrawTextMeshes(*camera, mask);
}

void SceneRenderer::DrawParticles(const eng::Camera& camera, int cullingMask) {
    const Vector3 right = camera.transform()->right(), up = camera.transform()->up();
    bool begun = false;
    for (eng::GameObject* go : eng::Player::Get().AllObjects()) {
        if (!go->activeInHierarchy() || !Seen(go, cullingMask)) continue;
        for (eng::ParticleSystem* ps : go->GetComponents<eng::ParticleSystem>()) {
            if (!ps->enabled()) continue;
            // Only the effect's state is known: draw a plausible fountain of sparks while it emits,
            // fading while its last particles live on.
            float fade = ps->isEmitting() ? 1.0f : (!ps->isStopped() && ps->emissionEnabled()) ? 0.5f : 0.0f;
            if (fade <= 0) continue;
            if (!begun) {
                batch_.Begin(camera.projectionMatrix() * camera.worldToCameraMatrix(), true);
                batch_.SetTexture(particleTexture_);
                begun = true;
            }
            const eng::Transform* t = go->transform();
            const float scale = MeanScale(t);
            const float life = std::clamp(ps->startLifetime(), 0.2f, 2.0f);
            const float now =
                static_cast<float>(ps->useUnscaledTime() ? eng::Time::unscaledTime() : eng::Time::time());
            const auto seed = static_cast<uint32_t>(std::hash<std::string>{}(go->name()));
            constexpr int kCount = 24;
            for (int i = 0; i < kCount; ++i) {
                auto idx = static_cast<uint32_t>(i);
                float age01 = std::fmod(now / life + static_cast<float>(i) / kCount, 1.0f);
                float age = age01 * life;
                float a = Hash01(seed, idx * 3) * 2 * eng::Mathf::PI;
                float spread = 0.35f * Hash01(seed, idx * 3 + 1);
                Vector3 dir = t->TransformDirection(
                    Vector3{std::cos(a) * spread, 1, std::sin(a) * spread}.normalized());
                float speed = (1.5f + Hash01(seed, idx * 3 + 2)) * scale;
                Vector3 p = t->position() + dir * (speed * age) + Vector3{0, -0.8f * scale * age * age, 0};
                float size = 0.18f * scale * (1 + age01);
                eng::Color c = eng::Color::Lerp({1, 0.95f, 0.7f, 1}, {1, 0.55f, 0.2f, 1}, age01);
                c.a = (1 - age01) * 0.9f * fade;
                Vector3 q[4] = {p - right * size - up * size, p - right * size + up * size,
                                p + right * size + up * size, p + right * size - up * size};
                batch_.Quad(q, {0, 1}, {1, 0}, c);
            }
        }
    }
    if (begun) batch_.End();
}

void SceneRenderer::DrawTextMeshes(const eng::Camera& camera, int cullingMask) {
    constexpr int kRasterPixels = 64;
    bool begun = false;
    for (eng::GameObject* go : eng::Player::Get().AllObjects()) {
        if (!go->activeInHierarchy() || !Seen(go, cullingMask)) continue;
        for (eng::TextMesh* tm : go->GetComponents<eng::TextMesh>()) {
            if (tm->text.empty() || tm->color.a <= 0.001f) continue;
            TextRequest request;
            request.pixelSize = kRasterPixels;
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
            float unit = em / kRasterPixels;
            float w = static_cast<float>(tex->width) * unit, h = static_cast<float>(tex->height) * unit;
            int anchor = static_cast<int>(tm->anchor);
            float ax = static_cast<float>(anchor % 3) * 0.5f;  // 0 left, 0.5 centre, 1 right
            float ay = static_cast<float>(anchor / 3) * 0.5f;  // 0 upper, 0.5 middle, 1 lower
            float x0 = -ax * w, x1 = x0 + w, y1 = ay * h, y0 = y1 - h;
            Matrix4x4 m = go->transform()->localToWorldMatrix();
            Vector3 q[4] = {m.MultiplyPoint3x4({x0, y0, 0}), m.MultiplyPoint3x4({x0, y1, 0}),
                            m.MultiplyPoint3x4({x1, y1, 0}), m.MultiplyPoint3x4({x1, y0, 0})};
            batch_.SetTexture(tex->texture);
            batch_.Quad(q, {0, 1}, {1, 0}, {1, 1, 1, tm->color.a});
        }
    }
    if (begun) batch_.End();
}

}  // namespace desktop
