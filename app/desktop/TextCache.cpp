/*
 * Keeps rendered text as textures, keyed by everything in the request that Key writes out. Get
 * renders and uploads on a miss and stamps the entry with the current frame; EndFrame advances
 * that frame and frees entries whose stamp is too old. EndFrame should therefore run once a frame,
 * after the drawing.
 */
#include "app/desktop/TextCache.h"

#include <cstdio>

namespace desktop {
namespace {
// An entry last used in frame 100 is freed when the count reaches 401.
constexpr int64_t kKeepFrames = 300;

void AppendColor(std::string& key, const eng::Color& c) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.3f,%.3f,%.3f,%.3f|", c.r, c.g, c.b, c.a);
    key += buf;
}
}  // namespace

TextCache::~TextCache() {
    for (auto& [key, entry] : entries_)
        DeleteTexture(entry.texture);
}

// The separators keep neighbouring fields apart: without them, size 12 with width 3 and size 1
// with width 23 would give the same key.
std::string TextCache::Key(const TextRequest& r) {
    std::string key = r.font + '\x1f' + std::to_string(r.pixelSize) + '\x1f' + std::to_string(r.wrapWidth) +
                      '\x1f' + std::to_string(static_cast<int>(r.align)) + '\x1f' +
                      std::to_string(r.lineSpacing) + '\x1f' + std::to_string(r.outline) + '\x1f';
    AppendColor(key, r.outlineColor);
    for (const StyledRun& run : r.runs) {
        AppendColor(key, run.color);
        key += run.text;
        key += '\x1e';
    }
    return key;
}

const TextTexture* TextCache::Get(const TextRequest& request) {
    std::string key = Key(request);
    auto it = entries_.find(key);
    if (it == entries_.end()) {
        TextPicture picture = fonts_.Render(request);
        TextTexture entry;
        if (!picture.image.empty()) {
            entry.texture = UploadTexture(picture.image, false);
            entry.width = picture.image.width;
            entry.height = picture.image.height;
            entry.lines = picture.lines;
        }
        // Empty results are stored too, with texture 0, so text that draws nothing is not rendered
        // again every frame.
        it = entries_.emplace(std::move(key), entry).first;
    }
    it->second.lastUsed = frame_;
    return it->second.texture ? &it->second : nullptr;
}

void TextCache::EndFrame() {
    ++frame_;
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (frame_ - it->second.lastUsed > kKeepFrames) {
            DeleteTexture(it->second.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace desktop
