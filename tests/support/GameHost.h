#pragma once
// Boots a fresh game world headless for one test: a temporary data folder, the fake clock, a fixed
// seed and every singleton reset. Tests then drive it frame by frame, as a player would.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Clock.h"
#include "tests/support/UiDriver.h"

class FakeRankingServer;

class GameHost {
public:
    struct Options {
        uint32_t seed = 12345;
        eng::DateTime start{2026, 3, 2, 10, 0, 0};  // a Monday morning
        bool quietLog = true;
        // The leaderboard client talks to an in-memory server (Ranking()); off for tests that
        // bring a real one.
        bool fakeRanking = true;
    };
    GameHost();
    explicit GameHost(const Options& options);
    ~GameHost();
    GameHost(const GameHost&) = delete;
    GameHost& operator=(const GameHost&) = delete;

    // Loads the first scene, as a launch does: the loading screens follow and bring the main scene.
    void Launch();
    // Loads the first scene without its loading screens, so the game stays there: for tests of
    // panels and managers that want the panel manager, canvas and start-up but no scene change.
    void LaunchFirstScene();

    // Frames are 1/70 s of real time each, as on the target device.
    void RunFrames(int frames, float dt = 1.0f / 70.0f);
    // Runs frames until the condition holds; false when maxFrames ran out first.
    bool RunUntil(const std::function<bool()>& condition, int maxFrames);
    // Moves the wall clock (not the frame clock): time away, days passing.
    void AdvanceClock(double seconds);
    void SetFocus(bool focused);
    void SetPaused(bool paused);

    // What a player does on screen; a path names an object under a canvas or in the scene
    // ("UIStart/Root/PlayBtn"). A path that names no shown object fails with the path.
    [[nodiscard]] testing::AssertionResult Tap(const std::string& path) { return UiDriver::Tap(path); }
    [[nodiscard]] testing::AssertionResult Press(const UiDriver::Where& where) { return UiDriver::Press(where); }
    [[nodiscard]] testing::AssertionResult Release() { return UiDriver::Release(); }
    [[nodiscard]] testing::AssertionResult Drag(const UiDriver::Where& from, const UiDriver::Where& to, int frames = 10) {
        return UiDriver::Drag(from, to, frames);
    }
    void Back() { UiDriver::Back(); }
    bool IsShown(const std::string& path) const { return UiDriver::IsShown(path); }
    std::optional<std::string> TextOf(const std::string& path) const { return UiDriver::TextOf(path); }

    const std::string& dataDir() const { return dataDir_; }
    // The in-memory leaderboard server of this game (with the fakeRanking option).
    FakeRankingServer& Ranking() { return *ranking_; }
    // Throws away the game but keeps the data folder: the next launch of the same install, launched
    // as the last one was.
    void Relaunch();

private:
    void Fresh();
    Options options_;
    std::string dataDir_;
    int logSink_ = 0;
    std::shared_ptr<FakeRankingServer> ranking_;
    bool firstSceneOnly_ = false;
};
