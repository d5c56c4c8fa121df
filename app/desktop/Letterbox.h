#pragma once
// Where the game's portrait screen sits in the window: the largest rectangle of the canvas's
// reference shape (1080 x 1920) that fits the drawable area, centred, with bars on the other sides.
namespace desktop {

// Pixels of the drawable area, origin bottom left (as OpenGL counts them).
struct Viewport {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const Viewport&) const = default;
};

// aspect is width over height; an empty area gives an empty viewport.
Viewport Letterbox(int drawableWidth, int drawableHeight, float aspect = 1080.0f / 1920.0f);

}  // namespace desktop
