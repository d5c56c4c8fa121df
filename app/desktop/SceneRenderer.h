#pragma once
// Draws the 3D scene through the main camera: every visible MeshRenderer's shape in its colour,
// lit by the main directional light and faded into the background colour with distance, then
// particle effects as camera-facing sprites and 3D texts as pictures standing in the world.
#include <map>
#include <vector>

#include "app/desktop/Letterbox.h"
#include "app/desktop/MeshBuilder.h"
#include "app/desktop/SpriteBatch.h"
#include "app/desktop/TextCache.h"
#include "engine/media/MeshRenderer.h"

namespace eng {
class Camera;
class ParticleSystem;
class TextMesh;
}  // namespace eng

namespace desktop {

// One shape to draw: model matrix with the shape's size and offset already in it.
struct ShapeDraw {
    eng::PrimitiveType primitive = eng::PrimitiveType::Box;
    float capsuleRatio = 1;  // height over diameter, capsules only
    eng::Matrix4x4 model;
    eng::Color color;
};

struct Lighting {
    eng::Vector3 towardsLight{0, 1, 0};  // unit, world space
    eng::Color color = eng::Color::white();
    bool lit = false;  // without a light the colours show flat
    eng::Color fogColor = eng::Color::black();
    float fogStart = 1e9f, fogEnd = 2e9f;
};

class SceneRenderer {
public:
    SceneRenderer(SpriteBatch& batch, TextCache& texts) : batch_(batch), texts_(texts) {}
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    bool Init(std::string* error);
    // Clears the game's screen to the main camera's background (black without a camera) and
    // draws the scene.
    void Draw(const Viewport& viewport);
    // Shapes through any view (car icons): opaque first, then see-through ones far to near.
    void DrawShapes(std::vector<ShapeDraw> shapes, const eng::Matrix4x4& view,
                    const eng::Matrix4x4& projection, const Lighting& lighting);

    // The shape a MeshRenderer describes, placed by a transform matrix; false when it has none.
    static bool ShapeOf(const eng::MeshRenderer& renderer, const eng::Matrix4x4& localToWorld,
                        ShapeDraw& out);
    // Whether any of the shape can show through a view (clip matrix = projection times view):
    // shapes wholly outside it are not drawn.
    static bool InSight(const ShapeDraw& shape, const eng::Matrix4x4& clipFromWorld);

    // Shapes in sight at the last draw, and the instanced draws they took.
    int shapesDrawn() const { return shapesDrawn_; }
    int drawCalls() const { return drawCalls_; }

private:
    struct GpuMesh {
        GLuint vao = 0, vbo = 0, ebo = 0;
        GLsizei count = 0;
    };
    GpuMesh Upload(const MeshData& mesh);
    const GpuMesh& MeshFor(const ShapeDraw& shape);
    void PointInstances(size_t first);
    void DrawParticles(const eng::Camera& camera);
    void DrawTextMeshes(const eng::Camera& camera);

    SpriteBatch& batch_;
    TextCache& texts_;
    GLuint program_ = 0;
    GLint uView_ = -1, uProjection_ = -1, uLightDir_ = -1, uLightColor_ = -1, uLit_ = -1, uFogColor_ = -1,
          uFog_ = -1;
    GLuint instanceVbo_ = 0;
    std::vector<float> instances_;  // the frame's instance data, kept to save reallocating it
    // The effects and 3D texts in sight this frame, found on the walk that finds the shapes.
    std::vector<eng::ParticleSystem*> particles_;
    std::vector<eng::TextMesh*> textMeshes_;
    std::map<int, GpuMesh> meshes_;  // by primitive; capsules by their rounded height ratio
    GLuint particleTexture_ = 0;
    int shapesDrawn_ = 0, drawCalls_ = 0;
};

}  // namespace desktop
