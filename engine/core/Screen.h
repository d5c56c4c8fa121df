#pragma once
// The size of the screen in pixels, as the host (window, headless runner, tests) reports it.
// Headless it is a portrait phone screen, 1080 x 1920.
#include <cstdint>

namespace eng {

class Screen {
public:
    static int width();
    static int height();
    // Set by the host; sizes below 1 pixel are ignored. Player::Reset restores the default.
    static void SetResolution(int width, int height);
    // Counts every change of the size, so layouts can tell when to follow.
    static uint64_t version();
};

}  // namespace eng
