#pragma once
// Draws every canvas over the 3D scene in the UI's draw order: images (tint, canvas-group alpha,
// fill amount, stretch borders, the stand-in for a missing picture) and texts (colour runs,
// alignment, wrapping, outline), each clipped by the masks above it.
#include "app/desktop/Letterbox.h"
#include "app/desktop/SpriteBatch.h"
#include "app/desktop/SpriteCache.h"
#include "app/desktop/TextCache.h"
#include "app/desktop/UiGeometry.h"

namespace eng {
class Image;
class Text;
}  // namespace eng

namespace desktop {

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
