/*
 * Sets up a game for a test and takes it down again. The constructor fakes the clock and calls
 * Fresh, which clears the old world, seeds the random numbers, installs the ranking server and
 * prepares the boot; a launch method then loads the scene. Relaunch goes through Fresh again with
 * the same folder and ranking server, so saved data and ranks carry over.
 */
#include "tests/support/GameHost.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "core/GameBoot.h"
#include "core/UIManager.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Player.h"
#include "engine/core/Random.h"
#include "engine/core/Singleton.h"
#include "engine/data/PlayerPrefs.h"
#include "ranking/MySqlConnectMgr.h"
#include "tests/support/FakeRankingServer.h"

namespace {
std::string MakeTempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "carlot-test-XXXXXX").string();
    // mkdtemp writes the chosen name over the six X's in place, which is why it gets the string's
    // own buffer.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary data folder");
    return pattern;
}
}  // namespace

GameHost::GameHost() : GameHost(Options{}) {}

GameHost::GameHost(const Options& options) : options_(options), dataDir_(MakeTempDir()) {
    if (options_.quietLog) eng::Log::SetEcho(false);
    // Set before Fresh so that the boot already sees the fake time. Relaunch does not set it
    // again, so time added by AdvanceClock stays.
    eng::Clock::SetFake(options_.start);
    Fresh();
}

GameHost::~GameHost() {
    // The world goes first, while the fake clock and data folder still exist, and the preferences
    // are closed before their folder is deleted.
    eng::Player::Reset();
    eng::Singletons::ResetAll();
    FakeRankingServer::Uninstall();
    eng::PlayerPrefs::Close();
    eng::Clock::UseSystem();
    eng::Log::SetEcho(true);
    // With an error code, a failed delete is not thrown out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(dataDir_, ec);
}

void GameHost::Fresh() {
    eng::Player::Reset();
    eng::Singletons::ResetAll();
    eng::Random::InitState(options_.seed);
    if (options_.fakeRanking) {
        if (!ranking_) ranking_ = std::make_shared<FakeRankingServer>();
        ranking_->Install();
    }
    LaunchOptions launch;
    launch.dataDir = dataDir_;
    launch.seed = options_.seed;
    GameBoot::Prepare(launch);
}

void GameHost::Launch() {
    firstSceneOnly_ = false;
    GameBoot::StartFirstScene();
    RunFrames(1);
}

void GameHost::LaunchFirstScene() {
    Launch();
    // Set after Launch, which clears the flag; Relaunch reads it to choose the same kind of
    // launch.
    firstSceneOnly_ = true;
    // The scene is built and awake; its panel manager shows the start-loading panel on its first frame.
    for (eng::GameObject* go : eng::Player::Get().AllObjects())
        if (auto* ui = go->GetComponent<UIManager>()) ui->ShowPreUI = false;
}

void GameHost::Relaunch() {
    bool firstSceneOnly = firstSceneOnly_;
    Fresh();
    firstSceneOnly ? LaunchFirstScene() : Launch();
}

void GameHost::RunFrames(int frames, float dt) {
    eng::Player& p = eng::Player::Get();
    for (int i = 0; i < frames; ++i) p.Frame(dt);
}

bool GameHost::RunUntil(const std::function<bool()>& condition, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        // Checked before each frame, so a condition that already holds runs none; the check after
        // the loop covers the last frame.
        if (condition()) return true;
        RunFrames(1);
    }
    return condition();
}

void GameHost::AdvanceClock(double seconds) { eng::Clock::Advance(seconds); }
void GameHost::SetFocus(bool focused) { eng::Application::SetFocus(focused); }
void GameHost::SetPaused(bool paused) { eng::Application::SetPaused(paused); }
