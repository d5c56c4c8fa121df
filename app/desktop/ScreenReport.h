#pragma once
// Screenshots, and what the engine says is on the screen when one is taken: every UI image and
// text that draws and every 3D shape the main camera sees, with its rectangle on the picture.
// `carlot --screenshot shot.png` writes the picture and this list as shot.png.json, so a test can
// check that the picture shows something where the game put each thing.
#include <string>
#include <vector>

#include "app/desktop/Letterbox.h"
#include "app/desktop/UiGeometry.h"

namespace desktop {

struct ScreenItem {
    std::string path;    // the object's place in the hierarchy, "Canvas/Banner/Title"
    std::string kind;    // "Image", "Text" or "Shape"
    ScreenRect rect;     // screen pixels, origin bottom left, cut to the screen and the masks
    eng::Color color;    // as drawn, with the canvas groups' alpha
    std::string sprite;  // images: the picture's path, empty for a plain rectangle
};

struct ScreenContents {
    int width = 0;
    int height = 0;
    eng::Color background = eng::Color::black();
    std::vector<ScreenItem> items;
};

// Read from the engine as it stands, for a screen of this size.
ScreenContents DescribeScreen(int width, int height);
// The list as JSON; rectangles in picture pixels ([left, top, right, bottom], origin top left).
std::string ScreenContentsJson(const ScreenContents& contents);

// Reads the game's screen back from the frame just drawn and writes it as a PNG.
bool WriteScreenshot(const std::string& file, const Viewport& viewport, std::string* error);

}  // namespace desktop
