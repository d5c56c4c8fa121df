#pragma once
// Draws every canvas over the 3D scene in the UI's draw order: images (tint, canvas-group alpha,
// fill amount, stretch borders, the stand-in for a missing picture) and texts (colour runs,
// alignment, wrapping, outline), each clipped by the masks above it.
#include "app/desktop/Letterbox.h"
#include "app/desktop/SpriteBatch.h"
#include "app/desktop/SpriteCache.h"
#include "app/desktop/TextCache.h"
#include "app/desktop/UiGeometry.h"
#include "engine/core/TextAnchor.h"

namespace eng {
class Image;
class Text;
}  // namespace eng

namespace desktop {

// How a label is laid out on screen: its letters' pixel size, wrap width and outline for the
// screen pixels its canvas units take (pixelSize 0 when it shows at no size). A best-fit label
// shrinks to fit its rectangle when fonts are given to measure it.
struct LaidText {
    TextRequest request;
    float pixelsPerUnit = 0;
    float boxWidth = 0, boxHeight = 0;  // the rectangle in screen pixels
    int minPixelSize = 0;               // a best-fit label's least letter size, else its own size
};
LaidText LayOutText(const eng::Text& text, const CanvasView& view, const std::array<eng::Vector3, 4>& corners,
                    FontSystem* fonts);
// The request again for other words in the same label (another language), best fit included.
TextRequest WithWords(const LaidText& laid, std::vector<StyledRun> runs, FontSystem& fonts);
HAlign HorizontalOf(eng::TextAnchor a);
// 0 top, 1 middle, 2 bottom.
int VerticalOf(eng::TextAnchor a);

class UiRenderer {
public:
    UiRenderer(SpriteBatch& batch, SpriteCache& sprites, TextCache& texts)
        : batch_(batch), sprites_(sprites), texts_(texts) {}

    void Draw(const Viewport& viewport);

private:
    void UseView(const CanvasView& view, const Viewport& viewport);
    Clip ClipFor(const eng::Graphic* graphic, const CanvasView& view, const Viewport& viewport) const;
    void DrawImage(const eng::Image& image, const std::array<eng::Vector3, 4>& corners, float alpha);
    void DrawText(const eng::Text& text, const CanvasView& view, const std::array<eng::Vector3, 4>& corners,
                  float alpha);

    SpriteBatch& batch_;
    SpriteCache& sprites_;
    TextCache& texts_;
    bool begun_ = false;
    CanvasView current_;
};

}  // namespace desktop
