/*
 * Keeps the pixel size in one shared state, which SetResolution changes together with a version
 * counter, so a reader holding an old version can tell that its layout is out of date.
 */
#include "engine/core/Screen.h"

#include "engine/core/Log.h"
#include "engine/core/Player.h"

namespace eng {
namespace {
constexpr int kDefaultWidth = 1080;
constexpr int kDefaultHeight = 1920;

struct ScreenState {
    int width = kDefaultWidth;
    int height = kDefaultHeight;
    uint64_t version = 1;
    bool resetInstalled = false;
};

ScreenState& S() {
    static ScreenState s;
    return s;
}
}  // namespace

int Screen::width() {
    return S().width;
}
int Screen::height() {
    return S().height;
}
uint64_t Screen::version() {
    return S().version;
}

void Screen::SetResolution(int width, int height) {
    ScreenState& s = S();
    if (width < 1 || height < 1) {
        Log::Warning("ignored a screen size of " + std::to_string(width) + " x " + std::to_string(height));
        return;
    }
    // The hook goes in once, with the first accepted size; before that the state still holds the
    // defaults. A reset raises the version even when the size was the default already.
    if (!s.resetInstalled) {
        s.resetInstalled = true;
        Player::OnReset([] {
            ScreenState& st = S();
            st.width = kDefaultWidth;
            st.height = kDefaultHeight;
            ++st.version;
        });
    }
    if (s.width == width && s.height == height) return;
    s.width = width;
    s.height = height;
    ++s.version;
}

}  // namespace eng
