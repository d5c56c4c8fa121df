#pragma once
// Pictures made while the game runs (downloaded pictures, video frames): RGBA pixels, read from
// and written to PNG, and a registry that lets a UI image show one by name. Each Put raises the
// name's version so the window uploads the picture again.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace eng {

struct Texture2D {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // rows top to bottom, 4 bytes a pixel

    // Nothing for bytes that are not a PNG or JPEG picture, or a picture larger than 4096 x 4096.
    static std::shared_ptr<Texture2D> Decode(const std::string& bytes);
    std::string EncodePng() const;
    // The rectangle (x, y from the top left, w x h) kept within the picture.
    std::shared_ptr<Texture2D> Crop(int x, int y, int w, int h) const;
};

class RuntimeTextures {
public:
    struct Entry {
        std::shared_ptr<const Texture2D> texture;
        uint64_t version = 0;
    };
    static void Put(const std::string& name, std::shared_ptr<const Texture2D> texture);
    static std::optional<Entry> Find(const std::string& name);
    static void Remove(const std::string& name);
    // Every picture goes (a new game).
    static void Clear();
};

}  // namespace eng
