#pragma once
// Turns window events into what the game reads: the left mouse button as the first finger
// (press, drag, release in the game's screen pixels, origin bottom left), Escape as the phone's
// back key, typed text for input fields, and focus and minimising as the app's focus and pause.
#include <SDL.h>

#include "app/desktop/Letterbox.h"
#include "engine/core/Math.h"

namespace desktop {

class InputBridge {
public:
    // Where the game's screen is in the drawable area, and how window points map to it.
    void SetGeometry(const Viewport& viewport, int drawableHeight, float pixelsPerPoint);
    // Window point to game screen pixel (origin bottom left of the game's screen).
    eng::Vector2 ToScreen(int windowX, int windowY) const;
    bool Inside(eng::Vector2 screen) const;

    // One event; returns false when it asks the game to close.
    bool Handle(const SDL_Event& event);
    // Sends the pointer's last move of the frame; called once before each game frame.
    void FlushMoves();

    bool minimised() const { return minimised_; }
    const Viewport& viewport() const { return viewport_; }

private:
    void Focus(bool focused);
    void Pause(bool paused);

    Viewport viewport_;
    int drawableHeight_ = 0;
    float pixelsPerPoint_ = 1;
    bool pressed_ = false;
    bool moved_ = false;
    eng::Vector2 lastMove_;
    bool minimised_ = false;
};

}  // namespace desktop
