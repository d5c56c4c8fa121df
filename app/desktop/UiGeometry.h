#pragma once
// Where a UI graphic lands on the screen, worked out from the engine alone (its canvas, its
// rectangle's corners, the masks above it): the renderer draws from it and the screenshot report
// tells tests what should be where.
#include <array>
#include <optional>

#include "engine/core/Math.h"

namespace eng {
class Camera;
class Graphic;
}  // namespace eng

namespace desktop {

// How a graphic's canvas reaches the screen: overlays are in screen pixels already, the other
// canvases are seen through a camera.
struct CanvasView {
    const eng::Camera* camera = nullptr;
    bool seen = true;  // false for a world-space canvas without a camera to see it through
    bool overlay() const { return camera == nullptr; }
};

// Screen pixels, origin bottom left.
struct ScreenRect {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return !(x1 > x0 && y1 > y0); }
    float width() const { return x1 - x0; }
    float height() const { return y1 - y0; }
    ScreenRect Intersect(const ScreenRect& o) const;
};

CanvasView ViewOf(const eng::Graphic* graphic);
eng::Vector2 ToScreen(const CanvasView& view, const eng::Vector3& world);
ScreenRect Bounds(const CanvasView& view, const std::array<eng::Vector3, 4>& corners);
// The masks over a graphic as one rectangle; nullopt when none clips it.
std::optional<ScreenRect> MaskClip(const eng::Graphic* graphic, const CanvasView& view);
// A mask's own graphic that the mask says not to show.
bool IsHiddenMaskGraphic(const eng::Graphic* graphic);
// The graphic's alpha as drawn: its colour's alpha times the canvas groups over it.
float DrawnAlpha(const eng::Graphic* graphic);

}  // namespace desktop
