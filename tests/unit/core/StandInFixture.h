#pragma once
// A fresh game for the platform stand-ins' tests: frames run the stand-ins as the game would, and
// every callback is checked to come on the test's own (main) thread, from inside a frame.
#include <thread>

#include "engine/core/Player.h"
#include "tests/unit/core/CoreTestFixture.h"

class StandInTest : public PlayerTest {
protected:
    // Runs frames of dt real seconds until that much time has passed.
    void RunSeconds(double seconds, float dt = 0.1f) {
        for (double t = 0; t + 1e-6 < seconds; t += dt)
            Frame(dt);
    }
    void Frame(float dt = 1.0f / 70.0f) {
        inFrame_ = true;
        eng::Player::Get().Frame(dt);
        inFrame_ = false;
    }
    // Call at the top of every callback.
    void Arrived() {
        EXPECT_EQ(std::this_thread::get_id(), mainThread_) << "a callback ran off the main thread";
        EXPECT_TRUE(inFrame_) << "a callback ran inside the call that caused it";
    }

private:
    std::thread::id mainThread_ = std::this_thread::get_id();
    bool inFrame_ = false;
};
