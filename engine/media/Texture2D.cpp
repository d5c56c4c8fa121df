/*
 * Converts between PNG or JPEG bytes and RGBA pixels, cuts rectangles out of pictures, and keeps a
 * shared registry of pictures by name. Decode returns null on bad input, while EncodePng returns
 * an empty string. The registry empties itself on a player reset.
 */
#include "engine/media/Texture2D.h"

#include <algorithm>
#include <map>

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include "engine/core/Player.h"

namespace eng {
namespace {

constexpr int kMaxSide = 4096;

struct Registry {
    std::map<std::string, RuntimeTextures::Entry> entries;
    uint64_t nextVersion = 1;
    bool hooked = false;
};

Registry& R() {
    static Registry registry;
    if (!registry.hooked) {
        // The flag is set before registering, so R() calls made later, including the one inside
        // Clear, don't register the callback again.
        registry.hooked = true;
        Player::OnReset([] { RuntimeTextures::Clear(); });
    }
    return registry;
}

// stb may hand over the file in several pieces, so each one is appended.
void AppendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::string*>(context);
    out->append(static_cast<const char*>(data), static_cast<size_t>(size));
}

}  // namespace

std::shared_ptr<Texture2D> Texture2D::Decode(const std::string& bytes) {
    if (bytes.empty() || bytes.size() > static_cast<size_t>(INT32_MAX)) return nullptr;
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int size = static_cast<int>(bytes.size());
    int w = 0, h = 0, channels = 0;
    // The header is read first, so a picture over the size limit is refused before memory for its
    // pixels is allocated.
    if (!stbi_info_from_memory(data, size, &w, &h, &channels)) return nullptr;
    if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) return nullptr;
    // The final 4 asks stb for RGBA whatever the file holds; channels receives the file's own
    // count.
    stbi_uc* pixels = stbi_load_from_memory(data, size, &w, &h, &channels, 4);
    if (!pixels) return nullptr;
    auto texture = std::make_shared<Texture2D>();
    texture->width = w;
    texture->height = h;
    texture->rgba.assign(pixels, pixels + static_cast<size_t>(w) * h * 4);
    stbi_image_free(pixels);
    return texture;
}

std::string Texture2D::EncodePng() const {
    std::string out;
    // The encoder reads through a raw pointer, so the buffer must match the size exactly: 2 x 3
    // pixels need 24 bytes.
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * height * 4) return out;
    stbi_write_png_to_func(AppendBytes, &out, width, height, 4, rgba.data(), width * 4);
    return out;
}

std::shared_ptr<Texture2D> Texture2D::Crop(int x, int y, int w, int h) const {
    x = std::clamp(x, 0, width);
    y = std::clamp(y, 0, height);
    // The size is limited by what remains after the corner is fixed: in a picture 100 wide, x = 90
    // and w = 30 give a width of 10. A rectangle wholly past the edge gives an empty picture, not
    // null.
    w = std::clamp(w, 0, width - x);
    h = std::clamp(h, 0, height - y);
    auto out = std::make_shared<Texture2D>();
    out->width = w;
    out->height = h;
    out->rgba.resize(static_cast<size_t>(w) * h * 4);
    for (int row = 0; row < h; ++row) {
        auto from = rgba.begin() + (static_cast<size_t>(y + row) * width + x) * 4;
        std::copy(from, from + static_cast<size_t>(w) * 4, out->rgba.begin() + static_cast<size_t>(row) * w * 4);
    }
    return out;
}

void RuntimeTextures::Put(const std::string& name, std::shared_ptr<const Texture2D> texture) {
    auto& r = R();
    // The version counter is shared by the names and survives Remove and Clear, so a name that is
    // put again gets a version it hasn't had before.
    r.entries[name] = Entry{std::move(texture), r.nextVersion++};
}

std::optional<RuntimeTextures::Entry> RuntimeTextures::Find(const std::string& name) {
    auto& r = R();
    auto it = r.entries.find(name);
    if (it == r.entries.end()) return std::nullopt;
    // The returned copy shares ownership, so the picture outlives a later Remove or Put under that
    // name.
    return it->second;
}

void RuntimeTextures::Remove(const std::string& name) {
    R().entries.erase(name);
}

void RuntimeTextures::Clear() {
    R().entries.clear();
}

}  // namespace eng
