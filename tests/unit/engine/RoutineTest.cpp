/*
 * Checks when coroutines on a Behaviour run, by stepping frames by hand and reading what the
 * routines wrote into a log or flags. StartCoroutine runs a routine up to its first wait, and the
 * frames run through Player move it on from there. The fixture resets the player before and after
 * each test.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/core/Time.h"

using namespace eng;

namespace {

struct Host : Behaviour {
    std::vector<std::string> log;
};

Routine Waits(Host* h) {
    h->log.push_back("start");
    co_await NextFrame();
    h->log.push_back("frame");
    co_await WaitForSeconds(0.1f);
    h->log.push_back("scaled");
    co_await WaitForSecondsRealtime(0.1f);
    h->log.push_back("real");
}

Routine Inner(Host* h) {
    h->log.push_back("inner");
    co_await NextFrame();
    h->log.push_back("inner-done");
}

Routine Outer(Host* h) {
    co_await Inner(h);
    h->log.push_back("outer-done");
}

class RoutineTest : public ::testing::Test {
protected:
    void SetUp() override { Player::Reset(); }
    void TearDown() override { Player::Reset(); }
    void Frames(int n) { Player::Get().RunFrames(n); }
};

}  // namespace

TEST_F(RoutineTest, FirstPartRunsAtOnceThenWaitsAsAsked) {
    auto* h = GameObject::Create("H")->AddComponent<Host>();
    h->StartCoroutine(Waits(h));
    EXPECT_EQ(h->log, (std::vector<std::string>{"start"}));
    Frames(1);
    EXPECT_EQ(h->log.back(), "frame");
    Frames(6);  // 6/70 s < 0.1 s
    EXPECT_EQ(h->log.back(), "frame");
    // Now 8/70 s, about 0.114 s, has passed since "frame", which is more than the 0.1 s wait. The
    // 8 frames below cover the real-time wait in the same way.
    Frames(2);
    EXPECT_EQ(h->log.back(), "scaled");
    Frames(8);
    EXPECT_EQ(h->log.back(), "real");
    EXPECT_EQ(h->runningRoutines(), 0);
}

TEST_F(RoutineTest, ScaledWaitStopsWithTimeRealWaitDoesNot) {
    struct Flags : Behaviour {
        bool scaled = false, real = false;
    };
    auto* f = GameObject::Create("F")->AddComponent<Flags>();
    // f is a parameter, not a capture: parameters are copied into the coroutine frame, while
    // captures would die with the temporary lambda at the end of this statement, before the
    // routine resumes.
    f->StartCoroutine([](Flags* f) -> Routine {
        co_await WaitForSeconds(0.05f);
        f->scaled = true;
    }(f));
    f->StartCoroutine([](Flags* f) -> Routine {
        co_await WaitForSecondsRealtime(0.05f);
        f->real = true;
    }(f));
    Time::SetTimeScale(0);
    Frames(20);
    EXPECT_TRUE(f->real);
    EXPECT_FALSE(f->scaled);
}

TEST_F(RoutineTest, AwaitedRoutineRunsInsideItsCaller) {
    auto* h = GameObject::Create("H")->AddComponent<Host>();
    h->StartCoroutine(Outer(h));
    EXPECT_EQ(h->log, (std::vector<std::string>{"inner"}));
    // One frame finishes Inner, and Outer continues within that same frame.
    Frames(1);
    EXPECT_EQ(h->log, (std::vector<std::string>{"inner", "inner-done", "outer-done"}));
}

TEST_F(RoutineTest, DeactivatingTheObjectStopsItsRoutines) {
    auto* h = GameObject::Create("H")->AddComponent<Host>();
    h->StartCoroutine(Waits(h));
    h->gameObject()->SetActive(false);
    h->gameObject()->SetActive(true);
    // Waits needs at most about 17 frames to finish (1 + 8 + 8), so 40 would show any routine that
    // survived or restarted on reactivation.
    Frames(40);
    EXPECT_EQ(h->log, (std::vector<std::string>{"start"}));
}

TEST_F(RoutineTest, DestroyedBehaviourTakesItsRoutinesWithIt) {
    auto* h = GameObject::Create("H")->AddComponent<Host>();
    h->StartCoroutine(Waits(h));
    Destroy(h->gameObject());
    // The log lives in the Host, so it must not be read after Destroy; getting past this line is
    // the result.
    Frames(40);  // nothing may resume into freed memory (the sanitizer build checks it)
    SUCCEED();
}
