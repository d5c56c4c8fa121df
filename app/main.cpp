// carlot: the game. In a window by default; with --headless it runs the same game without one.
#include <CLI/CLI.hpp>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/Bot.h"
#include "app/ScriptPlayer.h"
#include "core/GameBoot.h"
#include "engine/core/Application.h"
#include "engine/core/Player.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/data/FolderLock.h"
#include "engine/data/Resources.h"
#include "platform/LocalPurchaseService.h"
#include "platform/SystemInfo.h"
#ifdef CARLOT_DESKTOP
#include "app/LayoutCheck.h"
#include "app/desktop/DesktopApp.h"
#endif
#include "engine/core/Screen.h"
#include "engine/ui/PlayDriver.h"

namespace {

// How fast headless play runs: seconds of play per second of the host's time, since the last mark.
class HeadlessSpeed {
public:
    // Each call reports the span since the previous call and then moves all three marks forward,
    // so successive calls cover separate stretches of play. The differences must be taken before
    // the marks move.
    std::string Take() {
        auto now = std::chrono::steady_clock::now();
        double wall = std::chrono::duration<double>(now - wallMark_).count();
        double play = eng::Time::realtimeSinceStartup() - playMark_;
        long long frames = eng::Time::frameCount() - frameMark_;
        wallMark_ = now;
        playMark_ = eng::Time::realtimeSinceStartup();
        frameMark_ = eng::Time::frameCount();
        char line[160];
        // With 700 frames, 10 s of play and 0.5 s on the clock this prints 20.0x. A span too short
        // for the clock to measure prints 0.0x instead of dividing by zero.
        std::snprintf(line, sizeof line, "%lld frames headless; %.2f s of play in %.3f s (%.1fx real time)", frames,
                      play, wall, wall > 0 ? play / wall : 0.0);
        return line;
    }

private:
    // The clock's mark starts when the object is made, while the play and frame marks start at
    // zero, so the first Take counts every frame and second that eng::Time has recorded so far.
    std::chrono::steady_clock::time_point wallMark_ = std::chrono::steady_clock::now();
    double playMark_ = 0;
    int64_t frameMark_ = 0;
};

// Headless, with --check-layout a script's screenshot steps check the screen's layout instead of
// taking a picture (see LayoutCheck), at this screen size.
struct HeadlessLayoutCheck {
    // When wanted is false the size is not used, and the screen keeps whatever resolution it has.
    bool wanted = false;
    int width = 540, height = 960;
};

// Plays either a script, whose result becomes the exit code, or up to the given number of frames,
// which returns 0. With a script the frame count is ignored: the script decides how long the run
// lasts.
int RunHeadless(int frames, const std::string& script, bool stats, const HeadlessLayoutCheck& layout,
                const std::function<void()>& startScene) {
    // Two meters, because Take resets its marks: speed is read and restarted by the script's
    // frame_times steps, while whole is read once at the end and so covers the entire run.
    HeadlessSpeed speed, whole;
    startScene();
    eng::Player& player = eng::Player::Get();
    if (!script.empty()) {
        player.Frame(1.0f / 70.0f);  // the first scene loads at the end of the first frame
        ScriptPlayer::WindowHooks hooks;
        if (stats) hooks.frameTimes = [&speed] { return speed.Take(); };
#ifdef CARLOT_DESKTOP
        // These four live outside the if below because the screenshot hook captures them by
        // reference and is called later, while ScriptPlayer::Run plays the script.
        desktop::FontSystem fonts;
        LayoutCheck check(fonts);
        int screens = 0;
        size_t faults = 0;
        if (layout.wanted) {
            // The check measures texts, so without a font the run ends with 1 before any step of
            // the script is played.
            if (!fonts.Init()) {
                std::fprintf(stderr, "carlot: --check-layout cannot measure texts: no font opened\n");
                return 1;
            }
            eng::Screen::SetResolution(layout.width, layout.height);
            hooks.screenshot = [&](const std::string& file) {
                // One more frame runs before the check, so that changes made by the script's
                // preceding steps get a frame to take effect.
                eng::PlayDriver::RunFrame();
                // The picture's file name only labels the findings here: "shots/home.png" is
                // reported as "home".
                const std::string name = std::filesystem::path(file).stem().string();
                const std::vector<std::string> found = check.Check(name);
                for (const std::string& line : found)
                    std::fprintf(stderr, "carlot: layout: %s\n", line.c_str());
                ++screens;
                faults += found.size();
                // True even when faults were found: they are counted, and they affect the exit
                // code only once the script has ended.
                return true;
            };
        }
#else
        if (layout.wanted) {
            std::fprintf(stderr, "carlot: --check-layout needs the build with the window's fonts\n");
            return 1;
        }
#endif
        int code = ScriptPlayer::Run(script, hooks);
        if (stats) std::printf("carlot: %s\n", whole.Take().c_str());
#ifdef CARLOT_DESKTOP
        if (layout.wanted) {
            std::printf("carlot: layout check: %d screens, %zu faults\n", screens, faults);
            // Faults turn a successful script into exit code 1, but a script that failed by itself
            // keeps its own code.
            if (faults > 0 && code == 0) code = 1;
        }
#endif
        return code;
    }
    int ran = 0;
    // The game's own quit (the exit prompt) ends the run after its frame, as it ends the window.
    while (ran < frames && !eng::Application::quitRequested()) {
        player.Frame(1.0f / 70.0f);
        ++ran;
    }
    // From here on frames is the number really run: a quit during frame 120 of 700 prints 120.
    frames = ran;
    eng::Scene* scene = eng::SceneManager::GetActiveScene();
    std::printf("carlot: ran %d frames headless; scene \"%s\", %d objects\n", frames,
                scene ? scene->name.c_str() : "none", player.objectCount());
    if (stats) std::printf("carlot: %s\n", whole.Take().c_str());
    return 0;
}

}  // namespace

// Parses the options, checks the assets folder, then either hands over to the bot or locks the
// data folder, prepares the game and runs it headless or in a window. After GameBoot::Prepare
// every way out calls GameBoot::Shutdown first, and a new early return must do the same. Bad
// settings found here end with 2, a data folder that cannot be locked with 3.
int main(int argc, char** argv) {
    CLI::App app{"Carlot: buy cars, merge them in the lot, and drive them out on the road."};
    LaunchOptions options;
    bool headless = false;
    // 700 frames at 1/70 s each are 10 seconds of play. The window ignores this default, see
    // desk.frames below.
    int frames = 700;
    uint32_t seed = 0;
    std::string script, window = "540x960", screenshot, scene;
    bool stats = false, fixedStep = false, checkLayout = false, drawOnlyShots = false;
    // The option pointers are kept to state which options need or exclude each other and, after
    // parsing, to tell an option that was given from one left at its default.
    auto* headlessOpt = app.add_flag("--headless", headless, "Run without a window");
    auto* framesOpt = app.add_option("--frames", frames,
                                     "Frames to run (headless: 700 at 70 a second; window: until closed)")
                          ->check(CLI::NonNegativeNumber);
    app.add_option("--data-dir", options.dataDir, "Folder for saved data (default: $XDG_DATA_HOME/carlot)");
    app.add_option("--assets", options.assetsDir, "Folder of the game's assets");
    app.add_option("--remote-config", options.remoteConfig, "Remote settings file (JSON)");
    app.add_flag("--offline", options.offline, "Start with the network unreachable");
    app.add_option("--script", script, "Play a script of steps (JSON lines); in the window unless --headless")
        ->check(CLI::ExistingFile);
    auto* seedOpt = app.add_option("--seed", seed, "Seed for chance, for repeatable runs");
    app.add_option("--scene", scene, "Start in this scene instead of the first one");
    app.add_option("--window", window, "Window size in points, WxH (default 540x960)");
    // Needs --frames because that number names the frame to capture; without it the window has no
    // last frame.
    app.add_option("--screenshot", screenshot, "Write a PNG of frame --frames, then end (window only)")
        ->needs(framesOpt)
        ->excludes(headlessOpt);
    app.add_flag("--stats", stats,
                 "Print frame times (mean, 95th percentile) at exit; headless, the seconds of play per second "
                 "(also at each frame_times step of a script)");
    app.add_flag("--fixed-step", fixedStep,
                 "Hand the game 1/70 s each frame and draw the next at once, not waiting for the clock, so "
                 "--frames N is N/70 s of play (window only; for screenshots, tests and measuring)")
        ->excludes(headlessOpt);
    app.add_flag("--check-layout", checkLayout,
                 "With --script: each screenshot step checks the screen's layout instead (texts that overlap "
                 "or do not fit in some language, missing pictures) at the --window size (headless only)")
        ->needs(headlessOpt);
    app.add_flag(
           "--draw-only-screenshots", drawOnlyShots,
           "Draw only the frames that screenshots take, running the game as fast as it can between them "
           "(window only; with --fixed-step, for the screen gallery)")
        ->excludes(headlessOpt);
    std::string showOverlay, storeAnswer;
    std::vector<std::string> clicks;
    app.add_option("--show-overlay", showOverlay, "Bring up a platform overlay at start (window only)")
        ->check(CLI::IsMember({"ad", "rewarded", "purchase", "review"}))
        ->excludes(headlessOpt);
    app.add_option("--click", clicks, "Click at X,Y (window points) before frame N: X,Y@N (window only)")
        ->excludes(headlessOpt);
    app.add_option("--store-answer", storeAnswer, "The player's answer to a purchase without a window")
        ->check(CLI::IsMember({"buy", "cancel", "decline"}));
    double botSeconds = 0;
    std::string botTrace;
    auto* botOpt = app.add_option("--bot", botSeconds,
                                  "Test the game: a seeded player plays this many seconds of game time as fast "
                                  "as it can and checks the game's rules after every action (headless only)")
                       ->needs(headlessOpt)
                       ->excludes("--script")
                       ->check(CLI::Validator(
                           [](std::string& text) -> std::string {
                               // An empty string accepts the value, and anything else is the error
                               // shown. Comparing used with the length rejects trailing text:
                               // "60s" parses as 60 but uses only 2 of 3 characters. Text that is
                               // no number throws, and both cases end at the message below.
                               try {
                                   size_t used = 0;
                                   double v = std::stod(text, &used);
                                   if (used == text.size() && v >= 0 && v <= 1e7) return "";
                               } catch (...) {
                               }
                               return "--bot wants seconds of game time, from 0 to 10000000, not " + text;
                           },
                           "SECONDS"));
    app.add_option("--bot-trace", botTrace, "With --bot: write every action to FILE, one a line")->needs(botOpt);
    // On a bad option, and also for --help, this macro returns from main. The variables bound
    // above hold the user's values only after it.
    CLI11_PARSE(app, argc, argv);
    // Tests whether the option was given, not its value, so --seed 0 counts as a real seed.
    if (*seedOpt) options.seed = seed;
#ifndef CARLOT_DESKTOP
    if (!script.empty()) headless = true;  // a build without a window plays scripts headless
#endif

    if (!options.assetsDir.empty()) {
        std::error_code ec;
        // The overload with an error code returns false for a missing folder instead of throwing,
        // and the test below then skips is_empty, so it runs only on a real folder.
        const bool folder = std::filesystem::is_directory(options.assetsDir, ec);
        if (!folder || std::filesystem::is_empty(options.assetsDir, ec)) {
            std::fprintf(stderr, "carlot: the assets folder \"%s\" %s\n", options.assetsDir.c_str(),
                         folder ? "is empty" : "does not exist");
            return 2;
        }
    }
    // This branch returns before the folder lock and GameBoot::Prepare below; the launch options
    // go to Bot::Run instead.
    if (*botOpt) {
        // The bot plays in a fresh data folder of its own unless given one: never on the player's saves.
        Bot::Options bot;
        bot.seconds = botSeconds;
        // Without --seed the bot uses 1, so repeated runs start from the same seed.
        bot.seed = *seedOpt ? seed : 1;
        bot.launch = options;
        bot.frameBudgetMs = Bot::DefaultFrameBudgetMs();
        bot.traceFile = botTrace;
        eng::Application::SetSystemLanguage(SystemInfo::DesktopLanguage());
        int code = Bot::Run(bot);
        GameBoot::Shutdown();
        return code;
    }
    // One copy of the game per data folder: a second one would interleave its saves with the first's.
    eng::FolderLock folderLock;
    // Taken before GameBoot::Prepare, so a second copy stops here before it sets anything up. The
    // lock object lives until main returns, which is after the shutdown.
    if (!folderLock.Take(options.dataDir.empty() ? eng::Application::persistentDataPath() : options.dataDir)) {
        std::fprintf(stderr, "carlot: %s\n", folderLock.Problem().c_str());
        return 3;
    }
    GameBoot::Prepare(options);
    // A folder that exists and holds other files passes the earlier check, so the first scene
    // itself is looked for here, once Prepare has received the assets folder.
    if (!eng::Resources::Find(std::string("Scenes/") + GameBoot::kFirstScene)) {
        std::fprintf(stderr, "carlot: the assets folder \"%s\" has no first scene (Scenes/%s.json)\n",
                     eng::Resources::Root().c_str(), GameBoot::kFirstScene);
        GameBoot::Shutdown();
        return 2;
    }
    // Does nothing when no answer was given or when the current purchase service is of another
    // kind.
    if (auto store = std::dynamic_pointer_cast<LocalPurchaseService>(PurchaseService::Current());
        store && !storeAnswer.empty()) {
        // IsMember has already limited the text to three words, so the last arm is reached only
        // for "decline".
        store->SetAutomaticAnswer(storeAnswer == "buy"      ? LocalPurchaseService::Answer::Buy
                                  : storeAnswer == "cancel" ? LocalPurchaseService::Answer::Cancel
                                                            : LocalPurchaseService::Answer::Decline);
    }
    eng::Application::SetSystemLanguage(SystemInfo::DesktopLanguage());
    if (!scene.empty() && !eng::SceneManager::CanLoad(scene)) {
        std::fprintf(stderr, "carlot: there is no scene \"%s\"\n", scene.c_str());
        GameBoot::Shutdown();
        return 2;
    }
    // Only describes the start: RunHeadless calls it once its meters are running, and RunDesktop
    // is handed it to call. The captured scene name outlives both, as it belongs to main.
    auto startScene = [&scene] {
        if (scene.empty())
            GameBoot::StartFirstScene();
        else
            eng::SceneManager::LoadScene(scene);
    };
    // Stays 2 only when a build without a window is started without --headless.
    int code = 2;
    if (headless) {
        HeadlessLayoutCheck layout;
        layout.wanted = checkLayout;
#ifdef CARLOT_DESKTOP
        // The size is parsed only for a layout check; other headless runs never look at --window.
        if (checkLayout && !desktop::ParseWindowSize(window, layout.width, layout.height)) {
            std::fprintf(stderr, "carlot: --window wants WIDTHxHEIGHT, such as 540x960 (64 to 16384 each)\n");
            GameBoot::Shutdown();
            return 2;
        }
#endif
        code = RunHeadless(frames, script, stats, layout, startScene);
    } else {
#ifdef CARLOT_DESKTOP
        desktop::DesktopOptions desk;
        if (!desktop::ParseWindowSize(window, desk.width, desk.height)) {
            std::fprintf(stderr, "carlot: --window wants WIDTHxHEIGHT, such as 540x960 (64 to 16384 each)\n");
            GameBoot::Shutdown();
            return 2;
        }
        // The default of 700 is meant for headless runs, so without an explicit --frames the
        // window gets -1 and runs until closed.
        desk.frames = *framesOpt ? frames : -1;
        desk.screenshot = screenshot;
        desk.stats = stats;
        desk.fixedStep = fixedStep;
        desk.drawOnlyShots = drawOnlyShots;
        if (!script.empty())
            desk.play = [&script] {
                // The hooks are matched by position, so their order must follow the fields of
                // ScriptPlayer::WindowHooks.
                return ScriptPlayer::Run(script, {desktop::TakeFrameTimes, desktop::ScreenshotNextFrame,
                                                  desktop::ClickOverlayPiece});
            };
        desk.showOverlay = showOverlay;
        // "270,40@120" clicks at x 270, y 40 before frame 120. One malformed entry ends the
        // program before the window is started.
        for (const std::string& text : clicks) {
            desktop::ScriptedClick click;
            if (!desktop::ParseClick(text, click)) {
                std::fprintf(stderr, "carlot: --click wants X,Y@FRAME, such as 270,40@120\n");
                GameBoot::Shutdown();
                return 2;
            }
            desk.clicks.push_back(click);
        }
        code = desktop::RunDesktop(desk, startScene);
#else
        std::fprintf(
            stderr,
            "carlot: this build has no window (SDL2 was missing when it was built); run with --headless\n");
#endif
    }
    GameBoot::Shutdown();
    return code;
}
