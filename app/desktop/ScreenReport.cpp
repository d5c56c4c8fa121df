/*
 * Describes what the game shows as a list of rectangles with paths and colours, and saves the
 * drawn pixels as a PNG. DescribeScreen collects scene shapes first and UI graphics second, each
 * cropped to the screen. ScreenContentsJson then writes that list as text, turning the bottom-left
 * origin used in memory into the top-left origin of a picture. WriteScreenshot works apart from
 * the list and reads the back buffer.
 */
#include "app/desktop/ScreenReport.h"

#include <stb/stb_image_write.h>

#include <algorithm>
#include <cstring>

#include "app/desktop/GlApi.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/data/Json.h"
#include "engine/media/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace desktop {
namespace {
// Appends graphics in canvas draw order, so a later item lies over an earlier one.
void AddUi(ScreenContents& out, const ScreenRect& screen) {
    for (const eng::Canvas::DrawItem& item : eng::Canvas::DrawOrder()) {
        const eng::Graphic* g = item.graphic;
        const eng::RectTransform* rt = g->rectTransform();
        if (!rt || !g->isActiveAndEnabled() || IsHiddenMaskGraphic(g)) continue;
        CanvasView view = ViewOf(g);
        if (!view.seen) continue;
        float alpha = DrawnAlpha(g);
        if (alpha <= 0.01f) continue;
        const char* kind = nullptr;
        std::string sprite;
        if (auto* image = dynamic_cast<const eng::Image*>(g)) {
            kind = "Image";
            sprite = image->sprite();
        }
        // A text with nothing to show is left out even though it has a rectangle.
        if (auto* text = dynamic_cast<const eng::Text*>(g)) {
            if (text->displayedText().empty()) continue;
            kind = "Text";
        }
        // Graphics that are neither images nor texts are not reported.
        if (!kind) continue;
        ScreenRect r = Bounds(view, rt->worldCorners()).Intersect(screen);
        // Cropping to the mask comes on top of cropping to the screen, so something scrolled out
        // of its mask ends up empty and is dropped.
        if (auto clip = MaskClip(g, view)) r = r.Intersect(*clip);
        if (r.empty()) continue;
        eng::Color c = g->color();
        // Reports the alpha as drawn in place of the graphic's own.
        c.a = alpha;
        out.items.push_back({g->transform()->Path(), kind, r, c, sprite});
    }
}

// Reports the screen rectangle round the eight projected corners of a shape's bounds, which can be
// larger than the visible outline. Shapes hidden behind others are listed too, as depth is not
// compared.
void AddShapes(ScreenContents& out, const ScreenRect& screen) {
    const eng::Camera* camera = eng::Camera::main();
    if (!camera) return;
    for (eng::GameObject* go : eng::Player::Get().AllObjects()) {
        if (!go->activeInHierarchy() || (camera->cullingMask() & (1 << (go->layer() & 31))) == 0) continue;
        for (eng::MeshRenderer* mr : go->GetComponents<eng::MeshRenderer>()) {
            if (!mr->isVisible() || mr->primitive == eng::PrimitiveType::None || mr->color.a <= 0.01f)
                continue;
            eng::Bounds local = mr->localBounds();
            eng::Matrix4x4 m = go->transform()->localToWorldMatrix();
            // Starts inside out, so the first corner sets all four sides.
            ScreenRect r{1e30f, 1e30f, -1e30f, -1e30f};
            bool inFront = true;
            for (int i = 0; i < 8; ++i) {
                eng::Vector3 e = local.extents;
                // The three bits of i choose the signs: i = 5 is binary 101, giving +x, -y, +z.
                eng::Vector3 corner(i & 1 ? e.x : -e.x, i & 2 ? e.y : -e.y, i & 4 ? e.z : -e.z);
                eng::Vector3 s = camera->WorldToScreenPoint(m.MultiplyPoint3x4(local.center + corner));
                // One corner at or before the near plane is enough to drop the shape.
                inFront = inFront && s.z > camera->nearClipPlane();
                r = {std::min(r.x0, s.x), std::min(r.y0, s.y), std::max(r.x1, s.x), std::max(r.y1, s.y)};
            }
            if (!inFront) continue;  // partly behind the camera: its outline on screen is not a box
            r = r.Intersect(screen);
            if (r.empty()) continue;
            out.items.push_back({go->transform()->Path(), "Shape", r, mr->color, {}});
        }
    }
}

// Channels are clamped before rounding, so a colour brighter than 1 gives 255; 0.5 gives 128.
eng::Json ColorJson(const eng::Color& c) {
    auto b = [](float v) { return static_cast<int>(std::lround(eng::Mathf::Clamp01(v) * 255.0f)); };
    return eng::Json::array({b(c.r), b(c.g), b(c.b), b(c.a)});
}
}  // namespace

ScreenContents DescribeScreen(int width, int height) {
    ScreenContents out;
    out.width = width;
    out.height = height;
    // Without a camera the background keeps its default colour; either way it is reported as
    // opaque.
    if (const eng::Camera* camera = eng::Camera::main()) out.background = camera->backgroundColor();
    out.background.a = 1;
    ScreenRect screen{0, 0, static_cast<float>(width), static_cast<float>(height)};
    AddShapes(out, screen);
    AddUi(out, screen);
    return out;
}

std::string ScreenContentsJson(const ScreenContents& c) {
    // One item a line, so the file reads well and diffs well.
    const float h = static_cast<float>(c.height);
    std::string out = "{\"width\": " + std::to_string(c.width) + ", \"height\": " + std::to_string(c.height) +
                      ", \"background\": " + ColorJson(c.background).dump() + ",\n \"items\": [";
    for (size_t i = 0; i < c.items.size(); ++i) {
        const ScreenItem& item = c.items[i];
        // Flipping y swaps the two edges: at height 720, a rectangle from y 100 to 300 is written
        // with top 420 and bottom 620.
        eng::Json j = {{"path", item.path},
                       {"kind", item.kind},
                       {"rect",
                        {std::lround(item.rect.x0), std::lround(h - item.rect.y1), std::lround(item.rect.x1),
                         std::lround(h - item.rect.y0)}},
                       {"color", ColorJson(item.color)}};
        if (item.kind == "Image") j["sprite"] = item.sprite;
        // The comma goes before an item, not after it, so neither the last item nor an empty list
        // leaves a stray one.
        out += (i ? ",\n  " : "\n  ") + j.dump();
    }
    out += "\n ]}";
    return out;
}

// Call it after the frame is drawn and before the buffers are swapped, since the back buffer's
// contents are undefined after a swap.
bool WriteScreenshot(const std::string& file, const Viewport& vp, std::string* error) {
    if (vp.width <= 0 || vp.height <= 0) {
        if (error) *error = "the game's screen has no size";
        return false;
    }
    std::vector<uint8_t> pixels(static_cast<size_t>(vp.width) * vp.height * 4);
    // Rows are read without padding, which the index arithmetic below relies on.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(vp.x, vp.y, vp.width, vp.height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // GL rows run bottom up; pictures top down. The screen is opaque.
    std::vector<uint8_t> rgb(static_cast<size_t>(vp.width) * vp.height * 3);
    for (int y = 0; y < vp.height; ++y) {
        // At height 720, picture row 0 comes from GL row 719.
        const uint8_t* src = &pixels[static_cast<size_t>(vp.height - 1 - y) * vp.width * 4];
        uint8_t* dst = &rgb[static_cast<size_t>(y) * vp.width * 3];
        // Copies three of every four bytes, so alpha left behind by blending cannot make the
        // picture see-through.
        for (int x = 0; x < vp.width; ++x)
            std::memcpy(dst + x * 3, src + x * 4, 3);
    }
    if (!stbi_write_png(file.c_str(), vp.width, vp.height, 3, rgb.data(), vp.width * 3)) {
        if (error) *error = "cannot write " + file;
        return false;
    }
    return true;
}

}  // namespace desktop
