/*
 * Turns SDL window events into the engine's touch, key, text, focus and pause input. The left
 * mouse button plays a single finger: a press inside the viewport starts a touch, moves are held
 * back until FlushMoves, and release or loss of focus ends it. Positions depend on the last
 * SetGeometry call, so it has to come before the events and again whenever the viewport or the
 * pixel scale changes.
 */
#include "app/desktop/InputBridge.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/ui/Input.h"

namespace desktop {
namespace {
eng::KeyCode KeyOf(SDL_Keycode k) {
    using eng::KeyCode;
    // The three range mappings keep the offset from the first key, so they rely on the engine's
    // letters, digits and function keys being numbered consecutively as SDL's are: SDLK_c is A +
    // 2.
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
    if (k >= SDLK_F1 && k <= SDLK_F12)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - SDLK_F1));
    switch (k) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return KeyCode::Escape;
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_RETURN:
            return KeyCode::Return;
        case SDLK_KP_ENTER:
            return KeyCode::KeypadEnter;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_DELETE:
            return KeyCode::Delete;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_HOME:
            return KeyCode::Home;
        case SDLK_END:
            return KeyCode::End;
        case SDLK_LSHIFT:
            return KeyCode::LeftShift;
        case SDLK_RSHIFT:
            return KeyCode::RightShift;
        case SDLK_LCTRL:
            return KeyCode::LeftControl;
        case SDLK_RCTRL:
            return KeyCode::RightControl;
        default:
            return KeyCode::None;
    }
}
}  // namespace

void InputBridge::SetGeometry(const Viewport& viewport, int drawableHeight, float pixelsPerPoint) {
    viewport_ = viewport;
    drawableHeight_ = drawableHeight;
    // A scale of zero or less falls back to one pixel per point.
    pixelsPerPoint_ = pixelsPerPoint > 0 ? pixelsPerPoint : 1;
}

// Converts window points, counted from the top left, to pixels from the viewport's bottom left.
// With 2 pixels per point, a drawable height of 1200 and a viewport at (100, 50), the point (150,
// 100) becomes (300 - 100, 1200 - 200 - 50) = (200, 950).
eng::Vector2 InputBridge::ToScreen(int windowX, int windowY) const {
    float x = static_cast<float>(windowX) * pixelsPerPoint_ - static_cast<float>(viewport_.x);
    float yFromBottom = static_cast<float>(drawableHeight_) - static_cast<float>(windowY) * pixelsPerPoint_;
    return {x, yFromBottom - static_cast<float>(viewport_.y)};
}

// The right and top edges are excluded, so the largest whole position is width - 1, height - 1,
// the same limit the drags are clamped to.
bool InputBridge::Inside(eng::Vector2 p) const {
    return p.x >= 0 && p.y >= 0 && p.x < static_cast<float>(viewport_.width) &&
           p.y < static_cast<float>(viewport_.height);
}

// Sends at most one move, the latest position. It must run while pressed_ is still set, because a
// pending move is dropped otherwise.
void InputBridge::FlushMoves() {
    if (!moved_) return;
    moved_ = false;
    if (pressed_) eng::Input::QueuePointerMove(lastMove_);
}

// Returns false only for SDL_QUIT; ignored events return true as well.
bool InputBridge::Handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
            return false;
        case SDL_MOUSEBUTTONDOWN: {
            if (e.button.button != SDL_BUTTON_LEFT) break;
            eng::Vector2 p = ToScreen(e.button.x, e.button.y);
            if (!Inside(p) || pressed_) break;  // a press on the bars beside the game is no touch
            FlushMoves();
            pressed_ = true;
            lastMove_ = p;
            eng::Input::QueuePointerDown(p);
            break;
        }
        case SDL_MOUSEMOTION:
            // Moves count only while pressed: the mouse is a finger, and a finger does not hover.
            // Several in one frame make one move.
            if (!pressed_) break;
            lastMove_ = ToScreen(e.motion.x, e.motion.y);
            // A drag that leaves the viewport stays at its edge instead of ending the touch.
            lastMove_.x = std::clamp(lastMove_.x, 0.0f, static_cast<float>(viewport_.width - 1));
            lastMove_.y = std::clamp(lastMove_.y, 0.0f, static_cast<float>(viewport_.height - 1));
            moved_ = true;
            break;
        case SDL_MOUSEBUTTONUP: {
            // A release without an accepted press, such as one that began on the bars, is ignored.
            if (e.button.button != SDL_BUTTON_LEFT || !pressed_) break;
            // The pending move goes first, so the engine sees the drag before the finger lifts.
            FlushMoves();
            eng::Vector2 p = ToScreen(e.button.x, e.button.y);
            p.x = std::clamp(p.x, 0.0f, static_cast<float>(viewport_.width - 1));
            p.y = std::clamp(p.y, 0.0f, static_cast<float>(viewport_.height - 1));
            pressed_ = false;
            eng::Input::QueuePointerUp(p);
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            bool down = e.type == SDL_KEYDOWN;
            // Backspace and Return don't arrive as SDL_TEXTINPUT, so they are queued as text here.
            // Holding Backspace keeps deleting because its repeats count, while Return gives one
            // line break per press.
            if (down && e.key.keysym.sym == SDLK_BACKSPACE) eng::Input::QueueText("\b");
            if (down && (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER) &&
                !e.key.repeat)
                eng::Input::QueueText("\n");
            // Key state changes only on the real press and release; repeats stop here, after the
            // text above has been handled.
            if (e.key.repeat) break;
            eng::KeyCode key = KeyOf(e.key.keysym.sym);
            if (key != eng::KeyCode::None) eng::Input::QueueKey(key, down);
            break;
        }
        case SDL_TEXTINPUT:
            eng::Input::QueueText(e.text.text);
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    Focus(true);
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    Focus(false);
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:
                    // Minimising can bring both events; the flag lets only the first one pause,
                    // and likewise only the first of the events below resumes.
                    if (!minimised_) Pause(true);
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_MAXIMIZED:
                    if (minimised_) Pause(false);
                    break;
                default:
                    break;
            }
            break;
        default:
            break;
    }
    return true;
}

void InputBridge::Focus(bool focused) {
    // A finger still down when the window loses focus is lifted where it was.
    if (!focused && pressed_) {
        // Has to come before pressed_ is cleared, or the last move would be lost. The later button
        // release is then ignored, so the touch ends once.
        FlushMoves();
        pressed_ = false;
        eng::Input::QueuePointerUp(lastMove_);
    }
    eng::Application::SetFocus(focused);
}

void InputBridge::Pause(bool paused) {
    minimised_ = paused;
    // On a phone the app loses focus before it pauses and regains it after it resumes.
    if (paused) Focus(false);
    eng::Application::SetPaused(paused);
    if (!paused) Focus(true);
}

}  // namespace desktop
