#pragma once
// The UI's pictures by resource path ("UISprites/Common/Coin"): PNG files under the assets folder
// read with stb_image, pictures the front end makes itself (car icons), and a striped grey
// stand-in for a picture that is missing. Each path is looked for once.
#include <array>
#include <cstdint>
#include <map>
#include <string>

#include "app/desktop/GlApi.h"

namespace desktop {

struct Sprite {
    GLuint texture = 0;
    int width = 0;
    int height = 0;
    // Texels kept unstretched at each edge when the picture is stretched (left, bottom, right, top).
    float border[4] = {0, 0, 0, 0};
    bool placeholder = false;
    bool sliced() const { return border[0] > 0 || border[1] > 0 || border[2] > 0 || border[3] > 0; }
};

// Reads a PNG or JPEG file into memory; an empty picture when it cannot.
Image LoadPicture(const std::string& file, std::string* error = nullptr);

class SpriteCache {
public:
    SpriteCache() = default;
    ~SpriteCache();
    SpriteCache(const SpriteCache&) = delete;
    SpriteCache& operator=(const SpriteCache&) = delete;

    // Makes the stand-in and reads the stretch borders of the generated pictures
    // (UISprites/SpriteBorders.json).
    void Init();
    // nullptr for an empty path (a plain rectangle); the stand-in, with one log line, for a path
    // without a readable picture.
    const Sprite* Find(const std::string& path);
    // A picture made at run time under a resource path; it wins over a file of that path.
    void Put(const std::string& path, const Image& image);
    const Sprite& placeholder() const { return placeholder_; }
    int missingCount() const { return missing_; }

    static std::string Normalise(const std::string& path);

private:
    // Pictures the game makes while it runs ("Runtime/..."): downloaded pictures and video
    // frames, uploaded again whenever the game puts a new version.
    const Sprite* FindRuntime(const std::string& path);
    struct RuntimeSprite {
        Sprite sprite;
        uint64_t version = 0;
    };
    std::map<std::string, RuntimeSprite> runtime_;
    Sprite placeholder_;
    std::map<std::string, Sprite> sprites_;
    std::map<std::string, std::array<float, 4>> borders_;
    int missing_ = 0;
};

}  // namespace desktop
