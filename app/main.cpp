// carlot: the game. With --headless it runs the same game without a window.
#include <CLI/CLI.hpp>
#include <cstdio>

#include "app/ScriptPlayer.h"
#include "core/GameBoot.h"
#include "engine/core/Player.h"
#include "engine/core/SceneManager.h"

namespace {

int RunHeadless(int frames, const std::string& script) {
    GameBoot::StartFirstScene();
    eng::Player& player = eng::Player::Get();
    if (!script.empty()) {
        player.Frame(1.0f / 70.0f);  // the first scene loads at the end of the first frame
        return ScriptPlayer::Run(script);
    }
    for (int i = 0; i < frames; ++i) player.Frame(1.0f / 70.0f);
    eng::Scene* scene = eng::SceneManager::GetActiveScene();
    std::printf("carlot: ran %d frames headless; scene \"%s\", %d objects\n", frames,
                scene ? scene->name.c_str() : "none", player.objectCount());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Carlot: buy cars, merge them in the lot, and drive them out on the road."};
    LaunchOptions options;
    bool headless = false;
    int frames = 700;
    uint32_t seed = 0;
    std::string script;
    app.add_flag("--headless", headless, "Run without a window");
    app.add_option("--frames", frames, "Frames to run headless (70 a second)")->check(CLI::NonNegativeNumber);
    app.add_option("--data-dir", options.dataDir, "Folder for saved data (default: $XDG_DATA_HOME/carlot)");
    app.add_option("--assets", options.assetsDir, "Folder of the game's assets");
    app.add_option("--remote-config", options.remoteConfig, "Remote settings file (JSON)");
    app.add_flag("--offline", options.offline, "Start with the network unreachable");
    app.add_option("--script", script, "Play a script of steps (JSON lines) headless")->check(CLI::ExistingFile);
    auto* seedOpt = app.add_option("--seed", seed, "Seed for chance, for repeatable runs");
    CLI11_PARSE(app, argc, argv);
    if (*seedOpt) options.seed = seed;

    GameBoot::Prepare(options);
    int code = 2;
    if (headless) {
        code = RunHeadless(frames, script);
    } else {
        std::fprintf(stderr, "carlot: the window front end is not built yet; run with --headless\n");
    }
    GameBoot::Shutdown();
    return code;
}
