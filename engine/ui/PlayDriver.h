#pragma once
// Plays the UI the way a player does, for tests and scripts: taps, presses and drags at named objects, the
// back key, and what is on screen. A tap is a real press and release at the object's place on
// screen (a UI object's rectangle centre, a scene object's position through the main camera), so
// whatever covers the object takes it. The test host and the headless
// script player call these.
//
// A path names an object by its names from the top ("Canvas/UIStart/Root/PlayBtn"), or by its last
// names anywhere, such as under any canvas ("UIStart/Root/PlayBtn"). An operation on a path that
// names no shown object fails with the path in the message; it never crashes.
#include <functional>
#include <optional>
#include <sstream>
#include <string>

#include "engine/core/Math.h"

namespace eng {
class GameObject;
}

namespace eng::PlayDriver {

// The outcome of an operation: true, or false with the reason.
class Result {
public:
    static Result Ok() { return Result(true); }
    static Result Fail() { return Result(false); }
    explicit operator bool() const { return ok_; }
    const std::string& message() const { return message_; }
    template <class T>
    Result& operator<<(const T& value) {
        std::ostringstream out;
        out << value;
        message_ += out.str();
        return *this;
    }

private:
    explicit Result(bool ok) : ok_(ok) {}
    bool ok_;
    std::string message_;
};

// A place to press: an object path or a screen point in pixels.
struct Where {
    Where(const char* p) : path(p) {}
    Where(std::string p) : path(std::move(p)) {}
    Where(eng::Vector2 p) : point(p) {}
    std::string path;
    std::optional<eng::Vector2> point;
    std::string Describe() const;
};

// One frame of the game; by default eng::Player's frame of 1/70 s. GameHost installs its own.
void SetFrameRunner(std::function<void()> runner);
void RunFrame();

// The shown object at the path, or nullptr (absent, hidden, or named twice).
eng::GameObject* Find(const std::string& path);
// Where a press at the path lands on screen, or the reason there is no such place.
Result ScreenPointOf(const std::string& path, eng::Vector2& point);
// The same for an object in hand (a UI object's rectangle centre, a scene object through the main
// camera).
Result ScreenPointOf(eng::GameObject* go, eng::Vector2& point);
// Where a point of a UI object's rectangle lies on screen, given as shares of the rectangle's width
// and height from its bottom left ({0.5, 0.5} is its middle).
Result ScreenPointOf(eng::GameObject* go, eng::Vector2 share, eng::Vector2& point);
// Whether a press at the screen point would land on the target or an object under it; the reason
// (what it lands on instead) when not.
Result PressLandsOn(eng::GameObject* target, eng::Vector2 point);
// What a press at the screen point would land on now (the topmost UI graphic, else the nearest
// scene collider), or nullptr.
eng::GameObject* TopmostAt(eng::Vector2 point);

// Press, one frame, release, one frame. Fails when the path names no shown object or the press
// lands on something else (the tap still happens then, as it would for a player).
[[nodiscard]] Result Tap(const std::string& path);
// Press and hold (one frame); Release lets go where the pointer is (one frame).
[[nodiscard]] Result Press(const Where& where);
[[nodiscard]] Result Release();
// Press at from, move to to in the given number of frames, release there.
[[nodiscard]] Result Drag(const Where& from, const Where& to, int frames = 10);
// The device's back key: down for one frame, then up.
void Back();

// Whether the path names a shown object (active, under active parents).
bool IsShown(const std::string& path);
// The text of the label at the path (its own, or the first label under it; an input field's
// text), as the game set it; nullopt when there is none.
std::optional<std::string> TextOf(const std::string& path);

}  // namespace eng::PlayDriver
