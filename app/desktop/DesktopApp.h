#pragma once
// The game in a window: an SDL2 window with an OpenGL 3.3 renderer for the 3D scene and the UI,
// the mouse as the player's finger, sound through the default output, frames paced to the game's
// frame rate. What does not work here (no display, no GL, no sound device, a missing font) is
// said in one line; the game runs on with the rest.
#include <functional>
#include <string>
#include <vector>

namespace desktop {

// A left click the window gives itself before a frame, at a point of the window (points from the
// top left), so a test can press what it sees on a screenshot.
struct ScriptedClick {
    int frame = 0;  // before this frame (1 is the first)
    int x = 0, y = 0;
};

struct DesktopOptions {
    int width = 540;
    int height = 960;
    std::string screenshot;  // a PNG of frame `frames` is written here, then the game ends
    int frames = -1;         // stop after this many frames; -1 runs until the window closes
    bool stats = false;      // print frame times at exit
    // Each frame hands the game 1/70 s and the next frame starts at once, so a run of frames is
    // the same game time however fast the machine draws (screenshots, tests, measuring).
    bool fixedStep = false;
    // Draws only the frames that are photographed (a script's screenshot steps, --screenshot):
    // the game runs as fast as headless between them, for the screen gallery.
    bool drawOnlyShots = false;
    // When set, it runs in place of the player's frame loop (a script of steps, say): every frame
    // it runs through eng::PlayDriver is a window frame. Its answer is the exit code.
    std::function<int()> play;
    std::string showOverlay;  // brings up one platform overlay at start (see StartOverlayDemo)
    std::vector<ScriptedClick> clicks;
};

// "540x960" -> 540, 960; false unless both are whole numbers from 64 to 16384.
bool ParseWindowSize(const std::string& text, int& width, int& height);
// "270,40@120" -> a click at (270, 40) before frame 120; false unless all three are whole numbers.
bool ParseClick(const std::string& text, ScriptedClick& click);

// Opens the window, asks for the first scene through startScene and runs until the player closes
// it (or the frames, or options.play, are done). The exit code: options.play's, else 0; 1 when
// there is no window to be had or the screenshot cannot be taken.
int RunDesktop(const DesktopOptions& options, const std::function<void()>& startScene);

// While the window runs: the frame times since the last call (or the start) as a --stats line,
// counting again from now; empty text when no window runs.
std::string TakeFrameTimes();
// While the window runs: runs one frame and writes its PNG and screen report (file + ".json"), as
// --screenshot does; false when no window runs or it cannot be written.
bool ScreenshotNextFrame(const std::string& file);
// Clicks the centre of a piece of a platform overlay that is up ("Ad/Close"); false when none is.
bool ClickOverlayPiece(const std::string& path);

}  // namespace desktop
