#pragma once
// Textured, tinted triangles drawn in as few calls as the texture, clip and matrix allow: the UI,
// particles and 3D texts all go through it.
#include <vector>

#include "app/desktop/GlApi.h"

namespace desktop {

struct BatchVertex {
    eng::Vector3 position;
    float u = 0, v = 0;
    eng::Color color;
};

// A scissor rectangle in drawable pixels (origin bottom left); off draws everywhere.
struct Clip {
    bool on = false;
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const Clip&) const = default;
};

class SpriteBatch {
public:
    ~SpriteBatch();
    bool Init(std::string* error);

    // Starts a run of drawing through a matrix; depthTest tests (without writing) against the
    // scene's depth, for UI and effects that stand in the 3D world.
    void Begin(const eng::Matrix4x4& clipFromWorld, bool depthTest);
    void End();

    // 0 is plain white.
    void SetTexture(GLuint texture);
    void SetClip(const Clip& clip);
    void Triangle(const BatchVertex& a, const BatchVertex& b, const BatchVertex& c);
    // Corners bottom left, top left, top right, bottom right; uv0 is the bottom-left texture
    // point, uv1 the top-right one.
    void Quad(const eng::Vector3 corners[4], eng::Vector2 uv0, eng::Vector2 uv1, const eng::Color& color);
    void Flush();

    GLuint whiteTexture() const { return white_; }
    int drawCalls() const { return drawCalls_; }
    void ResetCounters() { drawCalls_ = 0; }

private:
    GLuint program_ = 0, vao_ = 0, vbo_ = 0, white_ = 0;
    GLint matrixLoc_ = -1;
    std::vector<BatchVertex> vertices_;
    GLsizeiptr capacity_ = 0, offset_ = 0;  // the streamed buffer's size and where the next run goes
    GLuint texture_ = 0;
    Clip clip_;
    int drawCalls_ = 0;
};

}  // namespace desktop
