#pragma once
// Text pictures as textures, made once for each distinct text, size and style and dropped when
// they have not been drawn for a while (counters and timers make a new picture every change).
#include <string>
#include <unordered_map>

#include "app/desktop/FontSystem.h"

namespace desktop {

struct TextTexture {
    GLuint texture = 0;
    int width = 0;
    int height = 0;
    int lines = 0;
    int64_t lastUsed = 0;
};

class TextCache {
public:
    explicit TextCache(FontSystem& fonts) : fonts_(fonts) {}
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // nullptr when the text draws nothing (empty, or no font).
    const TextTexture* Get(const TextRequest& request);
    // Frees what was not used for the last few hundred frames.
    void EndFrame();
    size_t size() const { return entries_.size(); }
    FontSystem& fonts() { return fonts_; }

private:
    static std::string Key(const TextRequest& request);
    FontSystem& fonts_;
    std::unordered_map<std::string, TextTexture> entries_;
    int64_t frame_ = 0;
};

}  // namespace desktop
