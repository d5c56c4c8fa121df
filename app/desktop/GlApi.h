#pragma once
// OpenGL 3.3 core for the front end: the function declarations (the system's GL library exports
// them), shader programs, textures and the small helpers every pass shares.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace desktop {

// An RGBA picture in memory, rows top first, straight (not premultiplied) alpha.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
    bool empty() const { return width <= 0 || height <= 0; }
};

// A linked program; 0 with the compiler's message in error when it fails.
GLuint BuildProgram(const char* vertexSource, const char* fragmentSource, std::string* error);

// A texture made from a picture (top row first, so texture v = 0 is the picture's top).
GLuint UploadTexture(const Image& image, bool mipmaps);
void DeleteTexture(GLuint& texture);

// The engine's matrices are column-major like GL's, so they upload as they are.
inline const float* Data(const eng::Matrix4x4& m) {
    return &m.m[0][0];
}

// Clip space straight from screen pixels (origin bottom left), depth ignored: for overlays.
eng::Matrix4x4 PixelProjection(float width, float height);

}  // namespace desktop
