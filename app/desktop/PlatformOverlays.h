#pragma once
// The window's pictures of the platform stand-ins: a shown ad (full screen, its countdown, then
// its close button; banners and MRECs in their places), the purchase dialog (Buy / Cancel) and the
// "rate this game" dialog (stars and close). While one of the full-screen pictures is up it takes
// the mouse and the back key (Escape closes or cancels it); the game's UI gets none of them.
#include <SDL.h>

#include <string>
#include <vector>

#include "app/desktop/InputBridge.h"
#include "app/desktop/Overlays.h"
#include "app/desktop/ScreenReport.h"

namespace desktop {

// One piece of an overlay, in the game's screen pixels (origin bottom left).
struct OverlayPart {
    std::string name;  // "Close", "Buy", "Star3", ...
    ScreenRect rect;
    eng::Color color{0, 0, 0, 0};  // fill; clear for a text alone
    std::string text;
    float textSize = 0;  // pixels
    eng::Color textColor = eng::Color::white();
    bool button = false;
};

struct OverlayPicture {
    std::string name;    // "Ad", "AdViews", "Store", "Review"
    bool modal = false;  // takes the mouse and the back key
    std::vector<OverlayPart> parts;
};

class PlatformOverlays {
public:
    // Tells the local stand-ins a player answers them now and adds one drawer per service.
    void Install(Overlays& overlays);
    // True when an overlay took the event.
    bool Handle(const SDL_Event& event, const InputBridge& bridge);
    // What the overlays show now, as screen items ("Overlay/Ad/Close"), for the screenshot report:
    // kind "Overlay" for a filled piece (in its fill colour), "OverlayText" for a text alone.
    std::vector<ScreenItem> Describe(int width, int height) const;

    // Every picture up now, bottom first, for a game screen of this size.
    static std::vector<OverlayPicture> Pictures(float width, float height);

private:
    void Press(const OverlayPicture& picture, const std::string& part);
    void Back(const OverlayPicture& picture);

    bool pressed_ = false;  // the mouse went down on an overlay
    std::string pressedPart_;
    bool escapeTaken_ = false;
};

// Brings one overlay up for a look at it (`--show-overlay`): "ad", "rewarded", "purchase" or
// "review". False for another name.
bool StartOverlayDemo(const std::string& which);

}  // namespace desktop
