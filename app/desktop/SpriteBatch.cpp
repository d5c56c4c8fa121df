/*
 * Gathers textured, tinted triangles in memory and sends them to OpenGL in runs that share one
 * matrix, texture and clip. Begin sets the program, matrix and blending; SetTexture and SetClip
 * flush what was gathered under the old state before changing it; Triangle and Quad just append
 * vertices. Flush does the drawing, streaming the run into a vertex buffer. Init has to succeed
 * before Begin, and End closes the last run, since gathered vertices stay undrawn until something
 * flushes them.
 */
#include "app/desktop/SpriteBatch.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace desktop {
namespace {
// The streamed vertex buffer: room for the quads of a few frames of a busy screen.
constexpr GLsizeiptr kStreamBytes = 4 << 20;

const char* kVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uClipFromWorld;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uClipFromWorld * vec4(aPosition, 1.0);
}
)";

const char* kFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    fragColor = texture(uTexture, vUv) * vColor;
    if (fragColor.a <= 0.002) discard;
}
)";
}  // namespace

// The GL context that made these objects must still be current when the batch is destroyed.
SpriteBatch::~SpriteBatch() {
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (program_) glDeleteProgram(program_);
    DeleteTexture(white_);
}

bool SpriteBatch::Init(std::string* error) {
    program_ = BuildProgram(kVertex, kFragment, error);
    if (!program_) return false;
    matrixLoc_ = glGetUniformLocation(program_, "uClipFromWorld");
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    // The buffer has to be bound before the attribute pointers are set, because each pointer
    // records the buffer bound at that moment. Flush can later give the same buffer new storage
    // without setting them again.
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const auto stride = static_cast<GLsizei>(sizeof(BatchVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(BatchVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(BatchVertex, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(BatchVertex, color)));
    glBindVertexArray(0);
    Image white{1, 1, {255, 255, 255, 255}};
    white_ = UploadTexture(white, false);
    return true;
}

void SpriteBatch::Begin(const eng::Matrix4x4& clipFromWorld, bool depthTest) {
    // Leftover vertices belong to the previous matrix, so they are drawn before the uniform
    // changes.
    Flush();
    glUseProgram(program_);
    glUniformMatrix4fv(matrixLoc_, 1, GL_FALSE, Data(clipFromWorld));
    glUniform1i(glGetUniformLocation(program_, "uTexture"), 0);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that coverage adds up: 0.5 drawn over 0.5 gives 0.5 + 0.5 * 0.5
    // = 0.75, where the colour factors would give 0.5.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    if (depthTest) {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
    } else {
        glDisable(GL_DEPTH_TEST);
    }
    texture_ = 0;
    clip_ = Clip{};
    glDisable(GL_SCISSOR_TEST);
}

void SpriteBatch::End() {
    Flush();
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
}

void SpriteBatch::SetTexture(GLuint texture) {
    // Mapped before the comparison, so 0 and the white texture count as the same and do not split
    // a run.
    if (texture == 0) texture = white_;
    if (texture == texture_) return;
    Flush();
    texture_ = texture;
}

void SpriteBatch::SetClip(const Clip& clip) {
    if (clip == clip_) return;
    Flush();
    clip_ = clip;
}

void SpriteBatch::Triangle(const BatchVertex& a, const BatchVertex& b, const BatchVertex& c) {
    if (texture_ == 0) texture_ = white_;
    vertices_.insert(vertices_.end(), {a, b, c});
}

void SpriteBatch::Quad(const eng::Vector3 c[4], eng::Vector2 uv0, eng::Vector2 uv1, const eng::Color& color) {
    BatchVertex bl{c[0], uv0.x, uv0.y, color}, tl{c[1], uv0.x, uv1.y, color};
    BatchVertex tr{c[2], uv1.x, uv1.y, color}, br{c[3], uv1.x, uv0.y, color};
    Triangle(bl, tl, tr);
    Triangle(bl, tr, br);
}

void SpriteBatch::Flush() {
    if (vertices_.empty()) return;
    // An empty clip comes from masks that do not overlap. The vertices must still be dropped, or
    // they would be drawn under the next clip.
    if (clip_.on && (clip_.width <= 0 || clip_.height <= 0)) {
        vertices_.clear();  // clipped away entirely
        return;
    }
    if (clip_.on) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(clip_.x, clip_.y, clip_.width, clip_.height);
    } else {
        glDisable(GL_SCISSOR_TEST);
    }
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // Every run of quads goes into one streamed buffer, after the ones drawn before it: nothing
    // drawn from it is written over, so no write waits for drawing, and only a full buffer is
    // swapped for fresh storage.
    const auto bytes = static_cast<GLsizeiptr>(vertices_.size() * sizeof(BatchVertex));
    // With 4,194,000 bytes used of 4,194,304, a run of 600 does not fit, so new storage is taken
    // and writing restarts at 0. The first flush also lands here, as capacity_ starts at 0. A run
    // larger than the buffer raises the capacity to its own size.
    if (offset_ + bytes > capacity_) {
        capacity_ = std::max<GLsizeiptr>(capacity_, std::max<GLsizeiptr>(bytes, kStreamBytes));
        glBufferData(GL_ARRAY_BUFFER, capacity_, nullptr, GL_STREAM_DRAW);
        offset_ = 0;
    }
    void* target =
        glMapBufferRange(GL_ARRAY_BUFFER, offset_, bytes,
                         GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_RANGE_BIT | GL_MAP_UNSYNCHRONIZED_BIT);
    if (target) {
        std::memcpy(target, vertices_.data(), static_cast<size_t>(bytes));
        glUnmapBuffer(GL_ARRAY_BUFFER);
    } else {
        glBufferSubData(GL_ARRAY_BUFFER, offset_, bytes, vertices_.data());
    }
    // The division is exact because offset_ starts at 0 and grows by whole vertices.
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(offset_ / static_cast<GLsizeiptr>(sizeof(BatchVertex))),
                 static_cast<GLsizei>(vertices_.size()));
    offset_ += bytes;
    glBindVertexArray(0);
    ++drawCalls_;
    vertices_.clear();
}

}  // namespace desktop
