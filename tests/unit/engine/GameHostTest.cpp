/*
 * Checks the test host that the game's tests run in: a new host starts with no singletons, saved
 * values or objects from the last one, a relaunch keeps saved data, and the clock, focus and
 * frames can be driven by hand.
 */
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Singleton.h"
#include "engine/data/PlayerPrefs.h"
#include "tests/support/GameHost.h"

namespace {
struct Counter {
    int value = 0;
};
struct FocusWatcher : eng::Behaviour {
    std::vector<bool> seen;
    void OnApplicationFocus(bool f) override { seen.push_back(f); }
};
}  // namespace

TEST(GameHost, EveryGameStartsFromNothing) {
    {
        // The inner scope ends this host before the next one is made, so the two never overlap.
        GameHost host;
        eng::Lazy<Counter>::Get().value = 5;
        eng::PlayerPrefs::SetInt("PlayerCoin", 7);
        eng::GameObject::Create("Leftover");
    }
    GameHost host;
    EXPECT_EQ(eng::Lazy<Counter>::Get().value, 0);
    EXPECT_FALSE(eng::PlayerPrefs::HasKey("PlayerCoin"));
    EXPECT_EQ(eng::GameObject::Find("Leftover"), nullptr);
}

TEST(GameHost, LaunchesTheFirstSceneAndRelaunchKeepsSavedData) {
    GameHost host;
    host.Launch();
    EXPECT_EQ(eng::SceneManager::GetActiveScene()->name, "Launch");
    eng::PlayerPrefs::SetInt("PlayerCoin", 42);
    host.Relaunch();
    EXPECT_EQ(eng::PlayerPrefs::GetInt("PlayerCoin"), 42);
}

TEST(GameHost, ClockFocusAndFrames) {
    GameHost host;
    auto before = eng::Clock::Now();
    host.AdvanceClock(3600);
    EXPECT_EQ(eng::Clock::Now().ToSeconds() - before.ToSeconds(), 3600);
    auto* w = eng::GameObject::Create("W")->AddComponent<FocusWatcher>();
    host.SetFocus(false);
    host.SetFocus(true);
    EXPECT_EQ(w->seen, (std::vector<bool>{false, true}));
    int frames = 0;
    // The condition counts its own calls and turns true on the fourth, within the limit of 10. The
    // next call never succeeds and returns false once its 5 are used up.
    EXPECT_TRUE(host.RunUntil([&] { return ++frames > 3; }, 10));
    EXPECT_FALSE(host.RunUntil([] { return false; }, 5));
}
