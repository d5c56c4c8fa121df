/*
 * Feeds made-up SDL events to an InputBridge and reads back what the engine's static Input and
 * Application report. Each event goes in through Handle, waits in the input queue and shows up as
 * a touch or key once a Player frame has run, so the tests put a frame between an event and the
 * check on it. Focus and minimising are the exception: the tests read those from Application
 * straight after Handle.
 */
#include <gtest/gtest.h>

#include "app/desktop/InputBridge.h"
#include "engine/core/Application.h"
#include "engine/core/Player.h"
#include "engine/ui/Input.h"
#include "tests/desktop/SdlEvents.h"

using namespace desktop;
using namespace sdl_events;

namespace {
// Player, Application and Input are static and outlive a test, so the fixture resets the first two
// on both sides of each test; only the bridge is new each time.
class Bridge : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Player::Reset();
        eng::Application::Reset();
        eng::Input::SetMouseActsAsTouch(true);
        // A 1080 x 960 window: the 540 x 960 game stands in the middle with bars either side.
        bridge.SetGeometry(Letterbox(1080, 960), 960, 1.0f);
    }
    void TearDown() override {
        eng::Application::Reset();
        eng::Player::Reset();
    }
    InputBridge bridge;
};
}  // namespace

TEST_F(Bridge, MousePressesAreTouchesInTheGamesScreenPixels) {
    // The bars are (1080 - 540) / 2 = 270 wide, so x is 300 - 270 = 30 and y is 960 - 900 = 60.
    eng::Vector2 p = bridge.ToScreen(300, 900);
    EXPECT_FLOAT_EQ(p.x, 30);
    EXPECT_FLOAT_EQ(p.y, 60);  // counted up from the bottom

    bridge.Handle(Button(SDL_MOUSEBUTTONDOWN, 100, 500));  // on the bar beside the game
    EXPECT_EQ(eng::Input::queuedEvents(), 0);

    bridge.Handle(Button(SDL_MOUSEBUTTONDOWN, 300, 900));
    eng::Player::Get().Frame(1.0f / 70);
    ASSERT_EQ(eng::Input::touchCount(), 1);
    EXPECT_EQ(eng::Input::GetTouch(0).phase, eng::TouchPhase::Began);
    EXPECT_FLOAT_EQ(eng::Input::GetTouch(0).position.x, 30);

    // Many moves in one frame make one; a move off the game's screen stays on its edge.
    for (int x = 310; x <= 400; x += 10)
        bridge.Handle(Motion(x, 900));
    // The game ends at window x 270 + 540 = 810, so 900 is held at the last pixel, 539.
    bridge.Handle(Motion(900, 900));
    bridge.FlushMoves();
    EXPECT_EQ(eng::Input::queuedEvents(), 1);
    eng::Player::Get().Frame(1.0f / 70);
    EXPECT_EQ(eng::Input::GetTouch(0).phase, eng::TouchPhase::Moved);
    EXPECT_FLOAT_EQ(eng::Input::GetTouch(0).position.x, 539);

    bridge.Handle(Button(SDL_MOUSEBUTTONUP, 320, 880));
    eng::Player::Get().Frame(1.0f / 70);
    EXPECT_EQ(eng::Input::GetTouch(0).phase, eng::TouchPhase::Ended);
}

TEST_F(Bridge, EscapeIsTheBackKeyAndTheWindowClosing) {
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_ESCAPE;
    EXPECT_TRUE(bridge.Handle(key));
    eng::Player::Get().Frame(1.0f / 70);
    EXPECT_TRUE(eng::Input::GetKeyDown(eng::KeyCode::Escape));
    // Handle's result tells the caller whether to keep running: true after a key, false after
    // SDL_QUIT.
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_FALSE(bridge.Handle(quit));
}

TEST_F(Bridge, FocusAndMinimisingReachTheApp) {
    bridge.Handle(Button(SDL_MOUSEBUTTONDOWN, 300, 900));
    bridge.Handle(Window(SDL_WINDOWEVENT_FOCUS_LOST));
    EXPECT_FALSE(eng::Application::isFocused());
    // No frame has run since the press, so press and lift are both still to be played; the touch
    // is read as Ended after the second frame.
    eng::Player::Get().RunFrames(2);
    EXPECT_EQ(eng::Input::touchCount(), 1);
    EXPECT_EQ(eng::Input::GetTouch(0).phase, eng::TouchPhase::Ended);  // the finger was lifted

    bridge.Handle(Window(SDL_WINDOWEVENT_FOCUS_GAINED));
    // No focus event comes with minimising or restoring here, yet both must change the focus as
    // well as the pause.
    bridge.Handle(Window(SDL_WINDOWEVENT_MINIMIZED));
    EXPECT_TRUE(bridge.minimised());
    EXPECT_TRUE(eng::Application::isPaused());
    EXPECT_FALSE(eng::Application::isFocused());
    bridge.Handle(Window(SDL_WINDOWEVENT_RESTORED));
    EXPECT_FALSE(bridge.minimised());
    EXPECT_FALSE(eng::Application::isPaused());
    EXPECT_TRUE(eng::Application::isFocused());
}
