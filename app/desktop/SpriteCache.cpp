#include "app/desktop/SpriteCache.h"

#include <stb/stb_image.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/data/Json.h"
#include "engine/data/Resources.h"
#include "engine/media/Texture2D.h"

namespace desktop {
namespace {
constexpr int kPlaceholderSize = 64;
constexpr float kPlaceholderRadius = 20;

// The stand-in for a missing picture: a grey rounded box with a dark rim and dark diagonal
// stripes, so a missing picture shows as missing on any tint (never as a blank white box).
Image MissingPicture(int size, float radius) {
    Image img{size, size, std::vector<uint8_t>(static_cast<size_t>(size) * size * 4)};
    float half = size * 0.5f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Signed distance to a rounded box. With size 64 and radius 20, half - radius is 12:
            // the corner pixel (0, 0) has px = py = 19.5, so distance is about 27.6 - 20 = 7.6 and
            // alpha 0. Pixel (0, 32) on the left edge has px 19.5 and py -11.5, so distance is
            // -0.5 and alpha 1.
            float px = std::fabs(x + 0.5f - half) - (half - radius);
            float py = std::fabs(y + 0.5f - half) - (half - radius);
            float outside =
                std::hypot(std::max(px, 0.0f), std::max(py, 0.0f)) + std::min(std::max(px, py), 0.0f);
            float distance = outside - radius;  // negative inside
            float alpha = std::clamp(0.5f - distance, 0.0f, 1.0f);
            bool stripe = (x + y) % 16 < 6;
            float shade = distance > -4.0f ? 0.3f : (stripe ? 0.45f : 0.8f);
            uint8_t* p = &img.rgba[(static_cast<size_t>(y) * size + x) * 4];
            p[0] = p[1] = p[2] = static_cast<uint8_t>(std::lround(255 * shade));
            p[3] = static_cast<uint8_t>(std::lround(255 * alpha));
        }
    return img;
}
}  // namespace

Image LoadPicture(const std::string& file, std::string* error) {
    int w = 0, h = 0, channels = 0;
    // Asking for 4 channels makes stb_image expand grey or RGB files to RGBA, which is why the
    // copy below takes w * h * 4 bytes whatever channels reports.
    stbi_uc* data = stbi_load(file.c_str(), &w, &h, &channels, 4);
    if (!data) {
        if (error) *error = stbi_failure_reason() ? stbi_failure_reason() : "unreadable";
        return {};
    }
    Image img{w, h, std::vector<uint8_t>(data, data + static_cast<size_t>(w) * h * 4)};
    stbi_image_free(data);
    return img;
}

SpriteCache::~SpriteCache() {
    for (auto& [path, entry] : runtime_) DeleteTexture(entry.sprite.texture);
    for (auto& [path, sprite] : sprites_)
        if (!sprite.placeholder) DeleteTexture(sprite.texture);
    DeleteTexture(placeholder_.texture);
}

std::string SpriteCache::Normalise(const std::string& path) {
    std::string p = path;
    std::replace(p.begin(), p.end(), '\\', '/');
    return p;
}

void SpriteCache::Init() {
    Image img = MissingPicture(kPlaceholderSize, kPlaceholderRadius);
    placeholder_.texture = UploadTexture(img, false);
    placeholder_.width = placeholder_.height = kPlaceholderSize;
    // 22 texels at each side take in the whole curve of the corners, leaving 64 - 44 = 20 texels
    // in the middle to stretch.
    for (float& b : placeholder_.border)
        b = kPlaceholderRadius + 2;
    placeholder_.placeholder = true;

    auto text = eng::Resources::LoadText("UISprites/SpriteBorders");
    if (!text) return;
    try {
        eng::Json table = eng::Json::parse(*text);
        for (auto& [path, value] : table.items()) {
            // An entry that is not a list of four is skipped; within a good one, a negative or
            // non-numeric value counts as 0, so [12, -3, "x", 8] becomes 12, 0, 0, 8.
            if (!value.is_array() || value.size() != 4) continue;
            std::array<float, 4> b{};
            for (size_t i = 0; i < 4; ++i)
                b[i] = value[i].is_number() ? std::max(value[i].get<float>(), 0.0f) : 0.0f;
            borders_[Normalise(path)] = b;
        }
    } catch (const std::exception& e) {
        eng::Log::Warning(std::string("carlot: UISprites/SpriteBorders.json is not readable (") + e.what() +
                          "); pictures stretch whole");
    }
}

const Sprite* SpriteCache::Find(const std::string& rawPath) {
    if (rawPath.empty()) return nullptr;
    std::string path = Normalise(rawPath);
    if (path.starts_with("Runtime/")) return FindRuntime(path);
    if (auto it = sprites_.find(path); it != sprites_.end()) return &it->second;
    Sprite sprite = placeholder_;
    std::string why = "no such picture";
    if (auto file = eng::Resources::Find(path, {".png", ".jpg"})) {
        Image img = LoadPicture(file->string(), &why);
        if (!img.empty()) {
            sprite = Sprite{UploadTexture(img, true), img.width, img.height, {0, 0, 0, 0}, false};
            if (auto b = borders_.find(path); b != borders_.end())
                std::copy(b->second.begin(), b->second.end(), sprite.border);
        }
    }
    if (sprite.placeholder) {
        ++missing_;
        eng::Log::Warning("carlot: sprite \"" + path + "\": " + why + "; drawn as a striped grey box");
    }
    // Map entries do not move when others are added, so pointers handed out earlier stay valid.
    return &sprites_.emplace(path, sprite).first->second;
}

const Sprite* SpriteCache::FindRuntime(const std::string& path) {
    auto entry = eng::RuntimeTextures::Find(path);
    // Not made yet (a video before its first frame): drawn as a plain rectangle in the colour.
    if (!entry || !entry->texture || entry->texture->width <= 0) return nullptr;
    RuntimeSprite& held = runtime_[path];
    // The texture test forces the first upload even when the entry's version equals the initial 0.
    if (held.version != entry->version || !held.sprite.texture) {
        DeleteTexture(held.sprite.texture);
        const eng::Texture2D& t = *entry->texture;
        held.sprite = Sprite{UploadTexture(Image{t.width, t.height, t.rgba}, false), t.width, t.height, {0, 0, 0, 0},
                             false};
        held.version = entry->version;
    }
    return &held.sprite;
}

void SpriteCache::Put(const std::string& rawPath, const Image& image) {
    std::string path = Normalise(rawPath);
    if (auto it = sprites_.find(path); it != sprites_.end() && !it->second.placeholder)
        DeleteTexture(it->second.texture);
    sprites_[path] = Sprite{UploadTexture(image, true), image.width, image.height, {0, 0, 0, 0}, false};
}

}  // namespace desktop
