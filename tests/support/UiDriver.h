#pragma once
// Plays the UI the way a player does, for tests: taps, presses and drags at named objects, the
// back key, and what is on screen. A tap is a real press and release at the object's place on
// screen (a UI object's rectangle centre, a scene object's position through the main camera), so
// whatever covers the object takes it. GameHost calls these; tests may call them directly.
//
// A path names an object by its names from the top ("Canvas/UIStart/Root/PlayBtn"), or by its last
// names anywhere, such as under any canvas ("UIStart/Root/PlayBtn"). An operation on a path that
// names no shown object fails with the path in the message; it never crashes.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "engine/core/Math.h"

namespace eng {
class GameObject;
}

namespace UiDriver {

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
testing::AssertionResult ScreenPointOf(const std::string& path, eng::Vector2& point);

// Press, one frame, release, one frame. Fails when the path names no shown object or the press
// lands on something else (the tap still happens then, as it would for a player).
[[nodiscard]] testing::AssertionResult Tap(const std::string& path);
// Press and hold (one frame); Release lets go where the pointer is (one frame).
[[nodiscard]] testing::AssertionResult Press(const Where& where);
[[nodiscard]] testing::AssertionResult Release();
// Press at from, move to to in the given number of frames, release there.
[[nodiscard]] testing::AssertionResult Drag(const Where& from, const Where& to, int frames = 10);
// The device's back key: down for one frame, then up.
void Back();

// Whether the path names a shown object (active, under active parents).
bool IsShown(const std::string& path);
// The text of the label at the path (its own, or the first label under it; an input field's
// text), as the game set it; nullopt when there is none.
std::optional<std::string> TextOf(const std::string& path);

}  // namespace UiDriver
