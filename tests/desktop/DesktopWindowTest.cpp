// The window build under a virtual display (Xvfb, drawn by Mesa's software renderer): carlot takes
// a screenshot of a frame and says what the engine had on the screen; the picture must show each
// of those things where the engine put it. Skipped when xvfb-run is not installed.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/desktop/SpriteCache.h"
#include "engine/core/Clock.h"
#include "engine/data/Json.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/data/Resources.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/TempDir.h"

extern char** environ;

namespace {
namespace fs = std::filesystem;

struct RunResult {
    int exitCode = -1;
    std::string output;  // stdout and stderr together
};

std::string FindOnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "");
    std::string dir;
    while (std::getline(dirs, dir, ':')) {
        fs::path p = fs::path(dir) / program;
        if (!dir.empty() && access(p.c_str(), X_OK) == 0) return p.string();
    }
    return {};
}

// Runs a program with a fixed argument list (no shell), waiting at most timeoutSeconds for it. The
// bound only catches a program that hangs: a sanitizer build on a busy machine takes minutes.
RunResult RunProgram(const std::vector<std::string>& args, const std::vector<std::string>& dropEnv,
                     const std::vector<std::string>& addEnv, const fs::path& log, int timeoutSeconds = 540) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        std::string entry = *e;
        bool drop = false;
        for (const std::string& added : addEnv)  // an added variable replaces the inherited one
            drop = drop || entry.rfind(added.substr(0, added.find('=') + 1), 0) == 0;
        for (const std::string& name : dropEnv)
            drop = drop || entry.rfind(name + "=", 0) == 0;
        if (!drop) env.push_back(entry);
    }
    env.insert(env.end(), addEnv.begin(), addEnv.end());
    std::vector<char*> argv, envp;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    for (const std::string& e : env)
        envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);

    RunResult result;
    pid_t pid = fork();
    if (pid == 0) {
        FILE* out = std::freopen(log.c_str(), "w", stdout);
        if (out) dup2(fileno(stdout), fileno(stderr));
        setpgid(0, 0);
        execve(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    if (pid < 0) return result;
    int status = 0;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(-pid, SIGKILL);
            waitpid(pid, &status, 0);
            result.output = "timed out";
            return result;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));  // a real child process: bounded wait
    }
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    std::ifstream in(log);
    result.output.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return result;
}

struct Item {
    std::string path, kind, sprite;
    int x0, y0, x1, y1;
    int r, g, b, a;
};

struct Shot {
    desktop::Image picture;
    int width = 0, height = 0;
    int bg[3] = {0, 0, 0};
    std::vector<Item> items;

    const Item* Find(const std::string& path) const {
        for (const Item& i : items)
            if (i.path == path) return &i;
        return nullptr;
    }
    const uint8_t* At(int x, int y) const {
        return &picture.rgba[(static_cast<size_t>(y) * picture.width + x) * 4];
    }
    bool IsBackground(int x, int y) const {
        const uint8_t* p = At(x, y);
        return std::abs(p[0] - bg[0]) + std::abs(p[1] - bg[1]) + std::abs(p[2] - bg[2]) < 24;
    }
    // The share of a rectangle's pixels that are not the background.
    double Covered(int x0, int y0, int x1, int y1) const {
        int n = 0, total = 0;
        for (int y = std::max(y0, 0); y < std::min(y1, picture.height); ++y)
            for (int x = std::max(x0, 0); x < std::min(x1, picture.width); ++x, ++total)
                n += IsBackground(x, y) ? 0 : 1;
        return total ? static_cast<double>(n) / total : 0;
    }
    // The share of a rectangle's pixels whose colour points the way of (r, g, b): a shape keeps
    // its colour's direction under light and shade.
    double Tinted(const Item& i, int x0, int x1) const {
        double len = std::sqrt(i.r * i.r + i.g * i.g + i.b * i.b);
        int n = 0, total = 0;
        for (int y = i.y0; y < i.y1; ++y)
            for (int x = x0; x < x1; ++x, ++total) {
                const uint8_t* p = At(x, y);
                double plen = std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
                if (plen < 1 || len < 1) continue;
                double cosine = (p[0] * i.r + p[1] * i.g + p[2] * i.b) / (plen * len);
                n += cosine > 0.985 ? 1 : 0;
            }
        return total ? static_cast<double>(n) / total : 0;
    }
    // The brightest pixel of the shape's colour, over the colour's own brightness: the faces that
    // turn to the sun come out at least about as bright as the colour.
    double Brightest(const Item& i) const {
        double len = std::sqrt(i.r * i.r + i.g * i.g + i.b * i.b), best = 0;
        for (int y = i.y0; y < i.y1; ++y)
            for (int x = i.x0; x < i.x1; ++x) {
                const uint8_t* p = At(x, y);
                double plen = std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
                if (plen < 1 || (p[0] * i.r + p[1] * i.g + p[2] * i.b) / (plen * len) < 0.985) continue;
                best = std::max(best, plen / len);
            }
        return best;
    }
    // The share of a rectangle's pixels within a distance of the item's colour.
    double Near(const Item& i, int distance) const {
        int n = 0, total = 0;
        for (int y = i.y0; y < i.y1; ++y)
            for (int x = i.x0; x < i.x1; ++x, ++total) {
                const uint8_t* p = At(x, y);
                n += std::abs(p[0] - i.r) + std::abs(p[1] - i.g) + std::abs(p[2] - i.b) < distance ? 1 : 0;
            }
        return total ? static_cast<double>(n) / total : 0;
    }
};

// The share of a sprite's opaque pixels that the picture shows in their place (the sprite
// stretched over the rectangle, times the image's tint).
double SpriteShown(const Shot& shot, const Item& i) {
    auto file = eng::Resources::Find(i.sprite, {".png"});
    desktop::Image sprite = file ? desktop::LoadPicture(file->string()) : desktop::Image{};
    if (sprite.empty()) return 0;
    int n = 0, total = 0;
    for (int y = i.y0; y < i.y1; ++y)
        for (int x = i.x0; x < i.x1; ++x) {
            int sx = (x - i.x0) * sprite.width / std::max(i.x1 - i.x0, 1);
            int sy = (y - i.y0) * sprite.height / std::max(i.y1 - i.y0, 1);
            const uint8_t* sp = &sprite.rgba[(static_cast<size_t>(sy) * sprite.width + sx) * 4];
            if (sp[3] < 250) continue;
            ++total;
            const uint8_t* p = shot.At(x, y);
            n += std::abs(p[0] - sp[0] * i.r / 255) + std::abs(p[1] - sp[1] * i.g / 255) +
                             std::abs(p[2] - sp[2] * i.b / 255) <
                         60
                     ? 1
                     : 0;
        }
    return total ? static_cast<double>(n) / total : 0;
}

// The share of a rectangle's pixels that differ between two pictures of the same size.
double Changed(const Shot& a, const Shot& b, int x0, int y0, int x1, int y1) {
    if (a.picture.width != b.picture.width || a.picture.height != b.picture.height) return 0;
    int n = 0, total = 0;
    for (int y = std::max(y0, 0); y < std::min(y1, a.picture.height); ++y)
        for (int x = std::max(x0, 0); x < std::min(x1, a.picture.width); ++x, ++total) {
            const uint8_t *p = a.At(x, y), *q = b.At(x, y);
            n += std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) > 60 ? 1 : 0;
        }
    return total ? static_cast<double>(n) / total : 0;
}

class DesktopWindow : public ::testing::Test {
protected:
    void SetUp() override {
        xvfb_ = FindOnPath("xvfb-run");
        if (xvfb_.empty())
            GTEST_SKIP() << "xvfb-run is missing (Debian package xvfb): the window is not tested";
    }

    // Takes a screenshot of a frame of a scene (the first scene when empty) in a 540 x 960 window,
    // each frame 1/70 s of play however fast the machine draws.
    Shot Screenshot(const std::string& scene, const std::string& name, int frames = 10,
                    const std::vector<std::string>& more = {}) {
        fs::path png = ShotFile(name);
        fs::remove(png);
        std::vector<std::string> args = {xvfb_,
                                         "-a",
                                         "-s",
                                         "-screen 0 1280x1024x24",
                                         CARLOT_EXECUTABLE,
                                         "--fixed-step",
                                         "--screenshot",
                                         png.string(),
                                         "--frames",
                                         std::to_string(frames),
                                         "--data-dir",
                                         (data_ / "save").string(),
                                         "--seed",
                                         "7"};
        if (!scene.empty()) args.insert(args.end(), {"--scene", scene});
        args.insert(args.end(), more.begin(), more.end());
        RunResult r = RunProgram(args, {}, Sanitiser(), data_ / "log.txt");
        EXPECT_EQ(r.exitCode, 0) << r.output;
        return Load(png, r.output);
    }

    // Plays a script in the window, each frame 1/70 s of play; its screenshots land in the build folder.
    RunResult PlayInWindow(std::vector<std::string> steps) {
        // The home screen's timed sale and then its offline earnings pop up first over a played
    // install; the player closes them.
        for (size_t i = 0; i < steps.size(); ++i)
            if (steps[i].find(R"("wait_until_shown": "UIStart/)") != std::string::npos) {
                steps.insert(steps.begin() + static_cast<long>(i) + 1,
                             {R"({"wait_seconds": 0.5})", R"({"tap_if_shown": "UILimitedTimeOffer/Root/CloseBtn"})",
                              R"({"tap_if_shown": "UILimitedNoads/Root/Close"})", R"({"wait_seconds": 0.5})",
                              R"({"tap_if_shown": "UIGameOffline/Root/Close"})"});
                break;
            }
        fs::path script = data_ / "window.jsonl";
        std::ofstream(script) << Lines(steps);
        return RunProgram(
            {xvfb_, "-a", "-s", "-screen 0 1280x1024x24", CARLOT_EXECUTABLE, "--fixed-step", "--script",
             script.string(), "--data-dir", (data_ / "save").string(), "--seed", "7"},
            {}, Sanitiser(), data_ / "log.txt");
    }

    // Plays a script headless into the same saved game.
    RunResult PlayHeadless(const std::vector<std::string>& steps) {
        fs::path script = data_ / "headless.jsonl";
        std::ofstream(script) << Lines(steps);
        return RunProgram({CARLOT_EXECUTABLE, "--headless", "--script", script.string(), "--data-dir",
                           (data_ / "save").string(), "--seed", "7"},
                          {}, Sanitiser(), data_ / "headless_log.txt");
    }

    // A fresh install played headless to its third won level, the tutorial done.
    RunResult PlayToTheThirdWonLevel() {
        return RunProgram({CARLOT_EXECUTABLE, "--headless", "--script",
                           CARLOT_SCRIPTS_DIR "/fresh_install_to_level_3.jsonl", "--data-dir",
                           (data_ / "save").string(), "--seed", "1"},
                          {}, Sanitiser(), data_ / "headless_log.txt");
    }

    static std::string Lines(const std::vector<std::string>& steps) {
        std::string text;
        for (const std::string& step : steps)
            text += step + "\n";
        return text;
    }

    static fs::path ShotFile(const std::string& name) {
        return fs::path(CARLOT_SCREENSHOT_DIR) / (name + ".png");
    }

    static Shot Load(const fs::path& png, const std::string& output) {
        Shot shot;
        std::string error;
        shot.picture = desktop::LoadPicture(png.string(), &error);
        EXPECT_FALSE(shot.picture.empty()) << png << ": " << error << "\n" << output;
        std::ifstream in(png.string() + ".json");
        EXPECT_TRUE(in.good()) << "no screen report next to " << png;
        if (shot.picture.empty() || !in.good()) return shot;
        eng::Json report = eng::Json::parse(in);
        shot.width = report["width"];
        shot.height = report["height"];
        for (int c = 0; c < 3; ++c)
            shot.bg[c] = report["background"][c];
        for (const auto& j : report["items"]) {
            Item i{j["path"],     j["kind"],     j.value("sprite", std::string()),
                   j["rect"][0],  j["rect"][1],  j["rect"][2],
                   j["rect"][3],  j["color"][0], j["color"][1],
                   j["color"][2], j["color"][3]};
            shot.items.push_back(i);
        }
        return shot;
    }

    // Mesa unloads its driver when the display closes, so the driver's own leftovers reach the
    // leak check without a name and cannot be told from the game's. The window process is
    // checked for everything else; the game's and the front end's parts are leak-checked in their
    // own tests.
    static std::vector<std::string> Sanitiser() {
#if defined(__SANITIZE_ADDRESS__)
        const char* now = std::getenv("ASAN_OPTIONS");
        return {"ASAN_OPTIONS=" + std::string(now && *now ? std::string(now) + ":" : "") + "detect_leaks=0"};
#else
        return {};
#endif
    }

    std::string xvfb_;
    TempDir data_;
};

double MinimumCover(const std::string& kind) {
    if (kind == "Text") return 0.04;  // letters cover only part of their box
    if (kind == "Shape") return 0.3;  // a box's outline on screen is not a rectangle
    return 0.5;
}

// Where a panel's template puts one of its children on a 540-wide screen: the canvas is 1080
// wide, the panel fills it, the child sits around its anchor ([left, top, right, bottom]).
std::vector<int> TemplateRect(const std::string& panel, const std::string& child, int width, int height) {
    auto text = eng::Resources::LoadText(panel);
    if (!text) return {};
    eng::Json tree = eng::Json::parse(*text);
    const float scale = static_cast<float>(width) / 1080.0f;
    for (const auto& c : tree["children"]) {
        if (c["name"] != child) continue;
        const eng::Json& t = c["transform"];
        auto pair = [&](const char* key, float a, float b) {
            return t.contains(key) ? std::pair{t[key][0].get<float>(), t[key][1].get<float>()}
                                   : std::pair{a, b};
        };
        auto [ax, ay] = pair("anchorMin", 0.5f, 0.5f);
        auto [px, py] = pair("pivot", 0.5f, 0.5f);
        auto [x, y] = pair("anchoredPosition", 0, 0);
        auto [w, h] = pair("sizeDelta", 0, 0);
        float left = ax * width + (x - px * w) * scale;
        float bottom = ay * height + (y - py * h) * scale;
        return {
            static_cast<int>(std::lround(left)), static_cast<int>(std::lround(height - bottom - h * scale)),
            static_cast<int>(std::lround(left + w * scale)), static_cast<int>(std::lround(height - bottom))};
    }
    return {};
}

// The home screen's panel pieces stand where the template puts them and are drawn there in
// their own colour.
void ExpectPlacedAndDrawn(const Shot& shot, const std::string& child) {
    const Item* item = shot.Find("UIRoot/Canvas/UIStart/" + child);
    ASSERT_NE(item, nullptr) << child << " is not on the home screen";
    std::vector<int> want = TemplateRect("NewUIPrefab/UIStart", child, shot.width, shot.height);
    ASSERT_EQ(want.size(), 4u) << child << " is not in the home screen's template";
    EXPECT_NEAR(item->x0, want[0], 2) << child;
    EXPECT_NEAR(item->y0, want[1], 2) << child;
    EXPECT_NEAR(item->x1, want[2], 2) << child;
    EXPECT_NEAR(item->y1, want[3], 2) << child;
    // A raised button face shades its colour toward its lip and rim, and an icon may cover its
    // middle: a quarter of the rectangle in the colour itself is enough.
    if (item->a > 250) {
        EXPECT_GT(shot.Near(*item, 60), 0.25) << child << " is not drawn in its colour";
    }
}

// The parked cars of some slots show their body's colour where the camera puts them.
int CarsShown(const Shot& shot, int firstSlot, int lastSlot) {
    int shown = 0;
    for (int slot = firstSlot; slot <= lastSlot; ++slot) {
        const std::string prefix =
            "ParkLot/Slot_" + std::to_string(slot) + "/Park_" + std::to_string(slot) + "/";
        for (const Item& i : shot.items)
            if (i.kind == "Shape" && i.path.rfind(prefix, 0) == 0 && i.path.size() > 5 &&
                i.path.compare(i.path.size() - 5, 5, "/Body") == 0 && shot.Tinted(i, i.x0, i.x1) > 0.2) {
                ++shown;
                break;
            }
    }
    return shown;
}

// The share of a rectangle's pixels away from its most common colour: a picture, not a flat box.
double Varied(const Shot& shot, const Item& i) {
    std::map<uint32_t, int> counts;
    for (int y = i.y0; y < i.y1; ++y)
        for (int x = i.x0; x < i.x1; ++x) {
            const uint8_t* p = shot.At(x, y);
            ++counts[(p[0] / 16u) << 8 | (p[1] / 16u) << 4 | p[2] / 16u];
        }
    int most = 0, total = 0;
    for (const auto& [colour, n] : counts) {
        most = std::max(most, n);
        total += n;
    }
    return total ? 1.0 - static_cast<double>(most) / total : 0;
}
}  // namespace

TEST_F(DesktopWindow, SmokeSceneShowsItsShapesAndItsUiWhereTheEnginePutsThem) {
    Shot shot = Screenshot("DesktopSmoke", "desktop_smoke");
    ASSERT_FALSE(shot.picture.empty());
    EXPECT_EQ(shot.picture.width, 540);
    EXPECT_EQ(shot.picture.height, 960);
    EXPECT_EQ(shot.width, 540);
    EXPECT_GT(shot.Covered(0, 0, shot.picture.width, shot.picture.height), 0.3) << "the picture is blank";

    for (const char* path : {"RedBox", "YellowBox", "Ball", "Canvas/TopBar/Coin", "Canvas/Title",
                             "Canvas/PlayButton", "Canvas/PlayButton/Label", "Canvas/Progress/Fill"})
        EXPECT_NE(shot.Find(path), nullptr) << path << " is not on the engine's screen";
    for (const Item& i : shot.items) {
        if ((i.x1 - i.x0) * (i.y1 - i.y0) < 100) continue;
        EXPECT_GE(shot.Covered(i.x0, i.y0, i.x1, i.y1), MinimumCover(i.kind))
            << i.path << " is not drawn where it is";
    }
    // Each thing shows in its own colours: shapes lit and shaded, pictures in their sprite's colours
    // times their tint, texts in their colour.
    for (const Item& i : shot.items) {
        if ((i.x1 - i.x0) * (i.y1 - i.y0) < 100 || i.a < 250) continue;
        if (i.kind == "Shape") {
            EXPECT_GT(shot.Tinted(i, i.x0, i.x1), 0.15) << i.path << " is not in its colour";
            EXPECT_GT(shot.Brightest(i), 0.85) << i.path << " shows no face lit by the sun";
        } else if (i.kind == "Image" && !i.sprite.empty()) {
            EXPECT_GT(SpriteShown(shot, i), 0.4) << i.path << " does not show " << i.sprite;
        } else if (i.kind == "Text") {
            EXPECT_GT(shot.Near(i, 90), 0.02) << i.path << " is not in its colour";
        }
    }
    // The strip is twice as wide as the mask that holds it: nothing of it shows past the mask.
    const Item* strip = shot.Find("Canvas/Clip/Strip");
    ASSERT_NE(strip, nullptr);
    EXPECT_NEAR(strip->x1 - strip->x0, 130, 2);
    EXPECT_GT(shot.Near(*strip, 60), 0.9);
    Item beyond = *strip;
    beyond.x0 = strip->x1 + 3;
    beyond.x1 = strip->x0 + 255;
    EXPECT_LT(shot.Near(beyond, 60), 0.01) << "the mask lets the strip through";

    // The bar is filled to 65% from the left.
    const Item* fill = shot.Find("Canvas/Progress/Fill");
    ASSERT_NE(fill, nullptr);
    int w = fill->x1 - fill->x0;
    EXPECT_GT(shot.Tinted(*fill, fill->x0, fill->x0 + w * 55 / 100), 0.9);
    EXPECT_LT(shot.Tinted(*fill, fill->x0 + w * 75 / 100, fill->x1), 0.1);
}

// A copy of the assets (links to the real files) without the coin picture: the coin of the smoke
// scene is drawn as the striped grey stand-in, not as a blank white box, and the log names it once.
TEST_F(DesktopWindow, AMissingPictureShowsTheStripedStandInAndIsNamedOnceInTheLog) {
    const char* real = std::getenv("CARLOT_ASSETS");
    ASSERT_NE(real, nullptr) << "the tests run with CARLOT_ASSETS set";
    const fs::path assets = data_ / "assets", missing = fs::path("UISprites") / "Common" / "Coin.png";
    for (const fs::path& folder : {fs::path(), fs::path("UISprites"), fs::path("UISprites") / "Common"}) {
        fs::create_directories(assets / folder);
        for (const auto& entry : fs::directory_iterator(fs::path(real) / folder)) {
            fs::path name = folder / entry.path().filename();
            if (name == missing || fs::exists(assets / name) || name == "UISprites" ||
                name == fs::path("UISprites") / "Common")
                continue;
            fs::create_symlink(entry.path(), assets / name);
        }
    }
    Shot shot = Screenshot("DesktopSmoke", "desktop_missing_coin", 10, {"--assets", assets.string()});
    ASSERT_FALSE(shot.picture.empty());
    const Item* coin = shot.Find("Canvas/TopBar/Coin");
    ASSERT_NE(coin, nullptr);
    int dark = 0, light = 0, total = 0;
    for (int y = coin->y0 + 4; y < coin->y1 - 4; ++y)
        for (int x = coin->x0 + 4; x < coin->x1 - 4; ++x, ++total) {
            const uint8_t* p = shot.At(x, y);
            int v = (p[0] + p[1] + p[2]) / 3;
            dark += v < 140 ? 1 : 0;
            light += v > 180 ? 1 : 0;
        }
    EXPECT_GT(dark, total / 5) << "the stand-in shows no dark stripes or rim";
    EXPECT_GT(light, total / 5) << "the stand-in shows no light face";
    std::ifstream in(data_ / "log.txt");
    const std::string log((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string line = "sprite \"UISprites/Common/Coin\": no such picture";
    size_t first = log.find(line);
    EXPECT_NE(first, std::string::npos) << log;
    EXPECT_EQ(log.find(line, first + 1), std::string::npos) << "named more than once";
}

TEST_F(DesktopWindow, FirstSceneShowsWhatTheEngineHasOnScreen) {
    Shot shot = Screenshot("", "desktop_first_scene");
    ASSERT_FALSE(shot.picture.empty());
    EXPECT_EQ(shot.picture.width, 540);
    int checked = 0;
    for (const Item& i : shot.items) {
        if ((i.x1 - i.x0) * (i.y1 - i.y0) < 100) continue;
        ++checked;
        EXPECT_GE(shot.Covered(i.x0, i.y0, i.x1, i.y1), MinimumCover(i.kind) / 2)
            << i.path << " is not drawn";
    }
    if (checked == 0) {
        // Nothing on the engine's screen yet: the picture is the plain background.
        EXPECT_LT(shot.Covered(0, 0, shot.picture.width, shot.picture.height), 0.01);
        std::cout
            << "[ note     ] the first scene has nothing on screen yet; only the empty frame was checked\n";
    }
}

// The normal launch: the start-up panel, the main scene, the loading bar, then the home screen over
// the park with the six cars a new player starts with.
TEST_F(DesktopWindow, LaunchEndsOnTheHomeScreenOverTheParkedCars) {
    // A new player answers the privacy consent that comes over the home screen.
    const fs::path png = ShotFile("desktop_launch_home");
    fs::remove(png);
    RunResult r = PlayInWindow({R"({"wait_until_shown": "UIGamePrivacy/Root/OkBtn", "seconds": 12})",
                                R"({"wait_seconds": 0.5})", R"({"tap": "UIGamePrivacy/Root/OkBtn"})",
                                R"({"wait_seconds": 0.5})", R"({"screenshot": ")" + png.string() + R"("})"});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    Shot shot = Load(png, r.output);
    ASSERT_FALSE(shot.picture.empty());
    EXPECT_GT(shot.Covered(0, 0, shot.picture.width, shot.picture.height), 0.5) << "the picture is blank";
    // The front slots: on screen, and their painted frames show beside the cars that stand in them.
    int slots = 0, framed = 0;
    for (int slot = 1; slot <= 6; ++slot)
        for (const Item& i : shot.items)
            if (i.path == "ParkLot/Slot_" + std::to_string(slot) + "/ParkRoot" && i.r > 200) {
                EXPECT_GT(shot.Covered(i.x0, i.y0, i.x1, i.y1), 0.95) << i.path << " is not drawn";
                ++slots;
                framed += shot.Near(i, 90) > 0.05 ? 1 : 0;
            }
    EXPECT_EQ(slots, 6) << "the front slots are not on screen";
    EXPECT_GE(framed, 4) << "the slots' frames do not show";
    EXPECT_EQ(CarsShown(shot, 1, 6), 6);
    ExpectPlacedAndDrawn(shot, "AddCarBtn");
}

// A saved park of a dozen cars, with the new-car pop-up showing the car's picture drawn from its
// model, and the home screen again once it is closed.
TEST_F(DesktopWindow, HomeScreenOverAFullerParkAndTheNewCarPopupShowsTheCar) {
    const std::vector<std::string> buy = {R"({"tap": "UIStart/AddCarBtn"})", R"({"wait_seconds": 1.5})",
                                          R"({"tap_if_shown": "UINewCarUnlock/Root/Close"})",
                                          R"({"wait_seconds": 0.5})"};
    // The tutorial's first six purchases, played headless; in the window the next ones until a new
    // car comes (which purchase brings it follows the draws: the first launch draws the player's
    // leaderboard id, the answered consent lets the home screen's pop-ups draw theirs, and every
    // level set-up lays the road key).
    // The wall clock stands still in both runs and the earnings since the last claim start at the
    // second launch, so what parked cars earn "while away" never comes up: how long a run takes
    // in real time would otherwise decide when it does, and with it the draws.
    std::vector<std::string> prepare = {R"({"clock": 0})", R"({"wait_until_shown": "UIStart/AddCarBtn", "seconds": 12})",
                                        R"({"wait_seconds": 1})", R"({"tap": "UIGamePrivacy/Root/OkBtn"})"};
    for (int n = 0; n < 6; ++n) {
        if (n == 5) prepare.push_back(R"({"wait_seconds": 70})");  // the parked cars earn the sixth
        prepare.insert(prepare.end(), buy.begin(), buy.end());
    }
    RunResult prepared = PlayHeadless(prepare);
    ASSERT_EQ(prepared.exitCode, 0) << prepared.output;
    const eng::DateTime now = eng::Clock::Now();
    eng::PlayerPrefs::Open((data_ / "save" / "prefs.sqlite").string());
    eng::PlayerPrefs::SetString("OfflineClaimedTime", std::to_string(now.year) + "_" + std::to_string(now.month) +
                                                          "_" + std::to_string(now.day) + "_" + std::to_string(now.hour) +
                                                          "_" + std::to_string(now.minute) + "_" +
                                                          std::to_string(now.second));
    eng::PlayerPrefs::Save();
    eng::PlayerPrefs::Close();

    const fs::path home = ShotFile("desktop_home_park");
    fs::remove(home);
    // A second launch greets the player with the app-open ad first. Every purchase from the
    // seventh on is pictured, since which one brings a new car follows the draws; the home screen
    // is pictured after the seventh.
    std::vector<std::string> play = {R"({"clock": 0})", R"({"wait_until_shown": "UIStart/AddCarBtn", "seconds": 12})",
                                     R"({"click_overlay": "Ad/Close"})", R"({"wait_seconds": 0.5})"};
    std::vector<fs::path> popups;
    for (int n = 0; n < 4; ++n) {
        popups.push_back(ShotFile("desktop_new_car_" + std::to_string(n)));
        fs::remove(popups.back());
        play.insert(play.end(), {R"({"tap": "UIStart/AddCarBtn"})", R"({"wait_seconds": 2.5})",
                                 R"({"screenshot": ")" + popups.back().string() + R"("})",
                                 R"({"tap_if_shown": "UINewCarUnlock/Root/Close"})", R"({"wait_seconds": 1})"});
        if (n == 0) play.push_back(R"({"screenshot": ")" + home.string() + R"("})");
    }
    RunResult r = PlayInWindow(play);
    ASSERT_EQ(r.exitCode, 0) << r.output;

    Shot park = Load(home, r.output);
    ASSERT_FALSE(park.picture.empty());
    EXPECT_GE(CarsShown(park, 1, 12), 10);
    ExpectPlacedAndDrawn(park, "AddCarBtn");  // the tutorial keeps the rest of the panel back yet

    Shot shot;
    const Item* icon = nullptr;
    for (const fs::path& popup : popups) {
        shot = Load(popup, r.output);
        ASSERT_FALSE(shot.picture.empty());
        if ((icon = shot.Find("UIRoot/Canvas/UINewCarUnlock/Root/UnlockCarIcon"))) break;
    }
    ASSERT_NE(icon, nullptr) << "no purchase showed the new-car pop-up with the car's picture";
    EXPECT_EQ(icon->sprite.rfind("UISprites/CarIcons/H300/H300_", 0), 0u) << icon->sprite;
    EXPECT_GT(Varied(shot, *icon), 0.15) << "the car's picture is a flat box";
}

// After the tutorial (a fresh install played headless to its third won level) the home screen
// shows all its main pieces over the park, each where its template puts it.
TEST_F(DesktopWindow, HomeScreenAfterTheTutorialShowsItsPiecesWhereTheTemplatePutsThem) {
    RunResult prepared = PlayToTheThirdWonLevel();
    ASSERT_EQ(prepared.exitCode, 0) << prepared.output;

    const fs::path home = ShotFile("desktop_home_after_tutorial");
    fs::remove(home);
    RunResult r = PlayInWindow({R"({"wait_until_shown": "UIStart/LevelBtn", "seconds": 15})",
                                R"({"click_overlay": "Ad/Close"})",  // the app-open ad of a second launch
                                R"({"wait_seconds": 1})", R"({"screenshot": ")" + home.string() + R"("})"});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    Shot shot = Load(home, r.output);
    ASSERT_FALSE(shot.picture.empty());
    for (const char* child : {"LevelBtn", "AddCarBtn", "AutoMergeBtn", "PlayerCoin", "PlayerEnergy", "GameProgress",
                              "Setting", "RankBtn", "CarsBtn", "ShopBtn"})
        ExpectPlacedAndDrawn(shot, child);
    EXPECT_GE(CarsShown(shot, 1, 12), 8);
}

// A player with some play behind them merges cars on the home screen: once the interstitial is
// due its full-screen picture comes up over the game, and its close button takes it away.
TEST_F(DesktopWindow, AfterEnoughMergesTheInterstitialCoversTheScreenAndClosesOnItsButton) {
    RunResult prepared =
        RunProgram({CARLOT_EXECUTABLE, "--headless", "--script", CARLOT_SCRIPTS_DIR "/fresh_install_to_level_3.jsonl",
                    "--data-dir", (data_ / "save").string(), "--seed", "1"},
                   {}, Sanitiser(), data_ / "headless_log.txt");
    ASSERT_EQ(prepared.exitCode, 0) << prepared.output;

    // Interstitials three seconds apart, so the window run stays short.
    std::ofstream(data_ / "save" / "remote_config.json") << R"({"cfg_ads_pop_intervalTime": 3})";

    const fs::path shown = ShotFile("desktop_interstitial"), closed = ShotFile("desktop_interstitial_closed");
    fs::remove(shown);
    fs::remove(closed);
    // Two of the level-1 cars the tutorial left on slots 5 to 11 merged: the merge asks for the
    // interstitial, and its notice shows it a second later.
    const std::vector<std::string> steps = {
        R"({"wait_until_shown": "UIStart/LevelBtn", "seconds": 15})",
        R"({"click_overlay": "Ad/Close"})",  // the app-open ad of a second launch
        R"({"wait_seconds": 4})",
        R"({"tap_if_shown": "UIGameOffline/Root/Close"})",  // the coins earned while away
        R"({"wait_seconds": 1})",
        R"({"drag": ["ParkLot/Slot_5/Park_5", "ParkLot/Slot_6/Park_6"], "frames": 20})",
        R"({"wait_seconds": 2})",
        R"({"screenshot": ")" + shown.string() + R"("})",
        R"({"click_overlay": "Ad/Close"})",
        R"({"wait_seconds": 0.5})",
        R"({"screenshot": ")" + closed.string() + R"("})"};
    RunResult r = PlayInWindow(steps);
    ASSERT_EQ(r.exitCode, 0) << r.output;

    Shot ad = Load(shown, r.output);
    ASSERT_FALSE(ad.picture.empty());
    const Item* card = ad.Find("Overlay/Ad/Card");
    ASSERT_NE(card, nullptr) << "no full-screen ad after the merges";
    EXPECT_GT(ad.Near(*card, 60), 0.5) << "the ad's card is not drawn";
    EXPECT_NEAR(card->b, 38, 2) << "the interstitial's card colour, not the app-open ad's";
    const Item* backdrop = ad.Find("Overlay/Ad/Backdrop");
    ASSERT_NE(backdrop, nullptr);
    EXPECT_EQ(backdrop->x1 - backdrop->x0, ad.width) << "it covers the whole screen";

    Shot after = Load(closed, r.output);
    ASSERT_FALSE(after.picture.empty());
    for (const Item& i : after.items)
        EXPECT_FALSE(i.path.starts_with("Overlay/Ad/")) << i.path << " is still up after its close button";
    ExpectPlacedAndDrawn(after, "LevelBtn");
}

// Bright (text-white) pixels in a strip of the picture.
int WhitePixels(const Shot& shot, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = std::max(y0, 0); y < std::min(y1, shot.picture.height); ++y)
        for (int x = std::max(x0, 0); x < std::min(x1, shot.picture.width); ++x) {
            const uint8_t* p = shot.At(x, y);
            n += p[0] > 225 && p[1] > 225 && p[2] > 225 ? 1 : 0;
        }
    return n;
}

// The settings panel in Chinese (a device set to simplified Chinese, nothing chosen in the game):
// every word shows inside its own button and none runs out of it.
TEST_F(DesktopWindow, SettingsPanelInChineseKeepsEveryWordInsideItsPlace) {
    RunResult prepared = PlayToTheThirdWonLevel();
    ASSERT_EQ(prepared.exitCode, 0) << prepared.output;

    const fs::path png = ShotFile("desktop_settings_zh");
    fs::remove(png);
    fs::path script = data_ / "settings.jsonl";
    std::ofstream(script) << Lines({R"({"wait_until_shown": "UIStart/LevelBtn", "seconds": 15})",
                                    R"({"click_overlay": "Ad/Close"})",  // the app-open ad of a second launch
                                    R"({"wait_seconds": 1})", R"({"tap_if_shown": "UIRate/Root/ClickRoot/MaybeLater"})",
                                    R"({"tap_if_shown": "UILimitedTimeOffer/Root/CloseBtn"})",
                                    R"({"tap_if_shown": "UILimitedNoads/Root/Close"})", R"({"wait_seconds": 0.5})",
                                    R"({"tap_if_shown": "UIGameOffline/Root/Close"})", R"({"wait_seconds": 1})",
                                    R"({"tap": "UIStart/Setting"})", R"({"wait_seconds": 1})",
                                    R"({"screenshot": ")" + png.string() + R"("})"});
    std::vector<std::string> env = Sanitiser();
    env.push_back("LC_ALL=zh_CN.UTF-8");
    RunResult r = RunProgram({xvfb_, "-a", "-s", "-screen 0 1280x1024x24", CARLOT_EXECUTABLE, "--fixed-step",
                              "--script", script.string(), "--data-dir", (data_ / "save").string(), "--seed", "7"},
                             {}, env, data_ / "log.txt");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    Shot shot = Load(png, r.output);
    ASSERT_FALSE(shot.picture.empty());
    for (const char* label : {"Title", "Music/Label", "Sound/Label", "RateUs/Label", "Music/On/Text", "Sound/On/Text"}) {
        const Item* item = shot.Find(std::string("UIRoot/Canvas/UISetting/Root/") + label);
        ASSERT_NE(item, nullptr) << label << " is not on the settings panel";
        EXPECT_GT(WhitePixels(shot, item->x0, item->y0, item->x1, item->y1), 30) << label << " shows no text";
        // Text wider than its place would be drawn on past its edges.
        EXPECT_EQ(WhitePixels(shot, item->x0 - 14, item->y0, item->x0 - 1, item->y1) +
                      WhitePixels(shot, item->x1 + 1, item->y0, item->x1 + 14, item->y1),
                  0)
            << label << " runs out of its place";
    }
}

// The shop from the home screen, then a coin row's purchase through the store's dialog: the
// dialog's Buy button grants the coins the row shows (double on its first purchase).
TEST_F(DesktopWindow, TheShopAndThePurchaseDialogAreOnScreenAndBuyGrantsTheCoinsShown) {
    RunResult prepared =
        RunProgram({CARLOT_EXECUTABLE, "--headless", "--script", CARLOT_SCRIPTS_DIR "/fresh_install_to_level_3.jsonl",
                    "--data-dir", (data_ / "save").string(), "--seed", "1"},
                   {}, Sanitiser(), data_ / "headless_log.txt");
    ASSERT_EQ(prepared.exitCode, 0) << prepared.output;
    const std::string row = "UIShop/Root/ShopScroll/Content/CoinRow_1/";
    const std::vector<std::string> toTheDialog = {
        R"({"wait_until_shown": "UIStart/ShopBtn", "seconds": 15})", R"({"wait_seconds": 1.5})",
        R"({"tap": "UIStart/ShopBtn"})", R"({"wait_seconds": 0.5})",
        R"({"tap_if_shown": "UILimitedTimeOffer/Root/CloseBtn"})", R"({"tap_if_shown": "UILimitedNoads/Root/Close"})",
        R"({"wait_seconds": 0.5})"};
    const fs::path shop = ShotFile("desktop_shop"), dialog = ShotFile("desktop_shop_purchase_dialog");
    const fs::path done = ShotFile("desktop_shop_purchased");
    fs::remove(shop);
    fs::remove(dialog);
    std::vector<std::string> steps = toTheDialog;
    steps.insert(steps.end(), {R"({"screenshot": ")" + shop.string() + R"("})", R"({"tap": ")" + row + R"(Buy"})",
                               R"({"wait_seconds": 0.2})", R"({"screenshot": ")" + dialog.string() + R"("})",
                               R"({"store_answer": "cancel"})", R"({"wait_seconds": 0.2})"});
    RunResult first = PlayInWindow(steps);
    ASSERT_EQ(first.exitCode, 0) << first.output;

    Shot shown = Load(shop, first.output);
    ASSERT_FALSE(shown.picture.empty());
    for (const char* part : {"Close", "Coins/CoinText", "ShopScroll/Content/CoinRow_1/Buy",
                             "ShopScroll/Content/CoinRow_1/DoubleObj", "ShopScroll/Content/CoinRow_4/Buy"}) {
        const Item* item = shown.Find(std::string("UIRoot/Canvas/UIShop/Root/") + part);
        ASSERT_NE(item, nullptr) << part << " is not on the shop";
        EXPECT_GE(item->x0, 0) << part;
        EXPECT_LE(item->x1, shown.width) << part;
        EXPECT_LT(item->y1, shown.height) << part << " lies below the screen";
    }
    Shot asked = Load(dialog, first.output);
    ASSERT_FALSE(asked.picture.empty());
    const Item* buy = asked.Find("Overlay/Store/Buy");
    ASSERT_NE(buy, nullptr) << "no purchase dialog";
    EXPECT_GT(asked.Near(*buy, 60), 0.5) << "the dialog's Buy is not drawn where it is";

    // Now the player presses the dialog's Buy.
    steps = toTheDialog;
    steps.insert(steps.end(), {R"({"tap": ")" + row + R"(Buy"})", R"({"wait_seconds": 0.2})",
                               R"({"click_overlay": "Store/Buy"})", R"({"wait_seconds": 1})",
                               R"({"expect_shown": "UIPurchaseSuccess/Root/CoinsTip"})",
                               R"({"expect_text": ["UIPurchaseSuccess/Root/CoinsTip/Content/Count", "x28000"]})",
                               R"({"expect_saved": ["PurchaseItem_1", "==", 1]})",
                               R"({"screenshot": ")" + done.string() + R"("})",
                               R"({"tap": "UIPurchaseSuccess/Root/OkBtn"})", R"({"expect_shown": "UIStart/ShopBtn"})"});
    RunResult second = PlayInWindow(steps);
    ASSERT_EQ(second.exitCode, 0) << second.output;
    Shot granted = Load(done, second.output);
    ASSERT_FALSE(granted.picture.empty());
    EXPECT_EQ(granted.Find("Overlay/Store/Buy"), nullptr) << "the dialog stays after Buy";
    EXPECT_NE(granted.Find("UIRoot/Canvas/UIPurchaseSuccess/Root/CoinsTip/Content/Count"), nullptr);
}

// Each platform overlay comes up over the first scene, shows its pieces where it says they are,
// and goes when its close or cancel button is clicked.
TEST_F(DesktopWindow, PlatformOverlaysShowAndCloseOnTheirButton) {
    struct Case {
        std::string overlay, picture, button;
    };
    const std::vector<Case> cases = {
        {"ad", "Ad", "Close"}, {"purchase", "Store", "Cancel"}, {"review", "Review", "Close"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.overlay);
        const std::string prefix = "Overlay/" + c.picture + "/";
        // Frames of fixed length: from the second launch on the loading panel brings the app-open ad
        // 4.5 s in, which a slow machine would reach before the click.
        Shot shown = Screenshot("", "overlay_" + c.overlay, 150, {"--show-overlay", c.overlay});
        ASSERT_FALSE(shown.picture.empty());
        const Item* button = shown.Find(prefix + c.button);
        ASSERT_NE(button, nullptr) << "no " << c.button << " on the screen";
        EXPECT_GT(shown.Near(*button, 60), 0.5) << c.button << " is not drawn where it is";
        for (const Item& i : shown.items) {
            if (i.kind != "Overlay" || !i.path.starts_with(prefix) || i.a < 255) continue;
            EXPECT_GT(shown.Near(i, 60), 0.3) << i.path << " is not drawn in its colour";
        }

        const std::string click = std::to_string((button->x0 + button->x1) / 2) + "," +
                                  std::to_string((button->y0 + button->y1) / 2) + "@150";
        Shot closed = Screenshot("", "overlay_" + c.overlay + "_closed", 170,
                                 {"--show-overlay", c.overlay, "--click", click});
        ASSERT_FALSE(closed.picture.empty());
        for (const Item& i : closed.items)
            EXPECT_FALSE(i.path.starts_with(prefix)) << i.path << " is still up after the click";
        // The overlay darkened the whole screen: the bottom strip shows the game again.
        const int h = closed.picture.height;
        EXPECT_GT(Changed(shown, closed, 0, h - 60, closed.picture.width, h), 0.9)
            << "the overlay still shows";
    }
}

// The promotion slot on the home screen plays the promoted app's video: the window draws its frames.
TEST_F(DesktopWindow, TheHomeScreensPromotionSlotShowsTheVideosFrames) {
    const std::string media = CARLOT_PROMO_MEDIA_DIR;
    LoopbackHttpServer server;
    server.ServeFile("/picture.png", media + "/picture.png", "image/png");
    server.ServeFile("/icon.png", media + "/icon.png", "image/png");
    server.ServeFile("/clip.mp4", media + "/promo.mp4", "video/mp4");
    eng::Json entry = {{"GameUrl", "app.a"}, {"VideoUrl", server.Url("/clip.mp4")}, {"VideoId", "clip"},
                       {"PictureUrl", server.Url("/picture.png")}, {"PictureId", "pic"},
                       {"IconUrl", server.Url("/icon.png")}, {"IconId", "icon"}, {"LoopTimes", -1},
                       {"ShowOrder", 1}, {"ShowTimes", 1}};
    server.Serve("/list.json", {200, eng::DumpJson(eng::Json{{"Infos", eng::Json::array({entry})}}),
                                "application/json", "", 0});
    fs::create_directories(data_ / "save");
    std::ofstream(data_ / "save" / "settings.json")
        << eng::DumpJson(eng::Json{{"cross_promotion_url", server.Url("/list.json")}});

    Shot shot = Screenshot("", "promotion_home", 11 * 70);
    ASSERT_FALSE(shot.picture.empty());
    const Item* video = nullptr;
    for (const Item& i : shot.items)
        if (i.sprite == "Runtime/CrossPromotion/Video") video = &i;
    ASSERT_NE(video, nullptr) << "the video slot is not on screen";
    EXPECT_EQ(server.Requests("/clip.mp4"), 1);
    // The test clip is colour bars: many strong colours where a plain slot would show one.
    std::map<int, int> colours;
    for (int y = video->y0; y < video->y1; ++y)
        for (int x = video->x0; x < video->x1; ++x) {
            const uint8_t* p = shot.At(x, y);
            ++colours[(p[0] / 64) * 16 + (p[1] / 64) * 4 + p[2] / 64];
        }
    int strong = 0;
    for (const auto& [colour, n] : colours) strong += n > 20 ? 1 : 0;
    EXPECT_GE(strong, 6) << "the video's frame is not drawn";
}

TEST(DesktopCommandLine, ScreenshotNeedsTheWindowAndAWindowNeedsADisplay) {
    TempDir data;
    RunResult headless =
        RunProgram({CARLOT_EXECUTABLE, "--headless", "--screenshot", (data / "x.png").string(), "--frames",
                    "1", "--data-dir", data.Path().string()},
                   {}, {}, data / "log1.txt");
    EXPECT_NE(headless.exitCode, 0);
    EXPECT_FALSE(fs::exists(data / "x.png"));
    EXPECT_NE(headless.output.find("--headless"), std::string::npos) << headless.output;

    RunResult noDisplay =
        RunProgram({CARLOT_EXECUTABLE, "--frames", "1", "--data-dir", data.Path().string()},
                   {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}, {}, data / "log2.txt");
    EXPECT_EQ(noDisplay.exitCode, 1);
    EXPECT_NE(noDisplay.output.find("no display"), std::string::npos) << noDisplay.output;
    EXPECT_NE(noDisplay.output.find("--headless"), std::string::npos) << noDisplay.output;
    EXPECT_EQ(std::count(noDisplay.output.begin(), noDisplay.output.end(), '\n'), 1) << noDisplay.output;
}

// The Monster event from the home screen's button: the Monster home screen over its board of
// trucks, then a run with the trucks on the road and the distance counting.
TEST_F(DesktopWindow, TheMonsterHomeScreenOverItsTrucksAndARunOnTheRoad) {
    fs::create_directories(data_ / "save");
    std::ofstream(data_ / "save" / "remote_config.json") << R"({"cfg_monster_unlockLevel": 1})";
    const fs::path home = ShotFile("desktop_monster_home"), run = ShotFile("desktop_monster_run");
    fs::remove(home);
    fs::remove(run);
    const std::string play = "UIMonsterPlay/Root/OnGameStart/PlayBtnContent/PlayBtn";
    RunResult r = PlayInWindow({R"({"wait_until_shown": "UIStart/SpecialEventBtn/Root", "seconds": 15})",
                                R"({"wait_seconds": 1})",
                                R"({"tap": "UIGamePrivacy/Root/OkBtn"})",  // a new player's consent
                                R"({"wait_seconds": 0.5})",
                                R"({"tap": "UIStart/SpecialEventBtn/Root"})",
                                R"({"wait_seconds": 1})",
                                R"({"tap": "UISpecialEvent/Root/MonsterPlayBtn"})",
                                R"({"wait_until_shown": ")" + play + R"(", "seconds": 10})",
                                R"({"wait_seconds": 2})",
                                R"({"screenshot": ")" + home.string() + R"("})",
                                R"({"tap": ")" + play + R"("})",
                                R"({"wait_seconds": 1})",
                                R"({"tap": "UIMonsterSelectView/Root/PlanBBtn"})",
                                R"({"wait_seconds": 0.5})",
                                R"({"tap": "MonsterQTEEvent"})",
                                R"({"wait_seconds": 3})",
                                R"({"screenshot": ")" + run.string() + R"("})"});
    ASSERT_EQ(r.exitCode, 0) << r.output;

    Shot atHome = Load(home, r.output);
    ASSERT_FALSE(atHome.picture.empty());
    const Item* button = atHome.Find("UIRoot/Canvas/" + play);
    ASSERT_NE(button, nullptr) << "no Play button on the Monster home screen";
    EXPECT_GT(atHome.Near(*button, 60), 0.4) << "the Play button is not drawn in its colour";
    EXPECT_NE(atHome.Find("UIRoot/Canvas/UIMonsterPlay/Root/UIGameTap/Root/Bar/Tap_Merge/Icon"), nullptr) << "no tab bar";
    EXPECT_EQ(CarsShown(atHome, 1, 6), 6) << "the six starter trucks stand on the Monster board";

    Shot onRoad = Load(run, r.output);
    ASSERT_FALSE(onRoad.picture.empty());
    // A truck's body is several shapes of one object: each truck counts once.
    std::set<std::string> trucks;
    for (const Item& i : onRoad.items)
        if (i.kind == "Shape" && i.path.find("PlayerCarCreators/") != std::string::npos &&
            i.path.size() > 5 && i.path.compare(i.path.size() - 5, 5, "/Body") == 0 &&
            onRoad.Tinted(i, i.x0, i.x1) > 0.2)
            trucks.insert(i.path);
    EXPECT_EQ(trucks.size(), 6u) << "the trucks are not on the road";
    EXPECT_NE(onRoad.Find("UIRoot/Canvas/UIMonsterPlay/Root/OnGamePlay/CurDisText"), nullptr);
    EXPECT_EQ(onRoad.Find("UIRoot/Canvas/" + play), nullptr) << "the home content is gone while driving";
}

// A player past the tutorial with keys and gems: the home screen's collection button opens the
// star collection, whose upgrade lights the first star; the panel's pieces are on screen.
TEST_F(DesktopWindow, TheStarCollectionShowsItsCarStarsColoursAndUpgrade) {
    RunResult first = PlayHeadless({R"({"wait_until_shown": "UIStart", "seconds": 15})"});
    ASSERT_EQ(first.exitCode, 0) << first.output;
    eng::PlayerPrefs::Open((data_ / "save" / "prefs.sqlite").string());
    eng::PlayerPrefs::SetInt("AgreedPrivacy", 1);
    eng::PlayerPrefs::SetInt("Guide_GuideStep", 16);
    eng::PlayerPrefs::SetInt("PlayerKey", 6);
    // The timed sales are over, so nothing pops up over the home screen.
    eng::PlayerPrefs::SetFloat("GameLimitedOffer_OffersPassedTime", 1801.0f);
    eng::PlayerPrefs::SetFloat("NoAds_LimitedNoadsPassedTime", 1801.0f);
    eng::PlayerPrefs::Save();
    eng::PlayerPrefs::Close();

    const fs::path shotFile = ShotFile("desktop_car_collection");
    fs::remove(shotFile);
    RunResult r = PlayInWindow({R"({"wait_until_shown": "UIStart/CarsBtn", "seconds": 15})",
                                R"({"click_overlay": "Ad/Close"})", R"({"wait_seconds": 0.5})",
                                R"({"tap": "UIStart/CarsBtn"})", R"({"wait_seconds": 1})",
                                R"({"tap": "UICarCollection/Root/UpgradeInfo/UpgradeBtn"})", R"({"wait_seconds": 1})",
                                R"({"screenshot": ")" + shotFile.string() + R"("})"});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    Shot shot = Load(shotFile, r.output);
    ASSERT_FALSE(shot.picture.empty());
    const std::string root = "UIRoot/Canvas/UICarCollection/Root/";
    for (const char* piece : {"CarIcon", "CarNameText", "LightStars/Star_0", "GrayStars/Star_1", "SkinsInfo/Skin_1",
                              "SkinsInfo/Skin_4", "CarAttInfo/DurabilityText", "UpgradeInfo/UpgradeBtn", "Close"})
        EXPECT_NE(shot.Find(root + piece), nullptr) << piece;
    EXPECT_EQ(shot.Find(root + "LightStars/Star_1"), nullptr) << "one star bought, one lit";
    const Item* icon = shot.Find(root + "CarIcon");
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->sprite.rfind("UISprites/CarIcons/H300/H300_", 0), 0u) << icon->sprite;
    EXPECT_GT(Varied(shot, *icon), 0.15) << "the car's picture is a flat box";
}

// A player past the tutorial whose best car is level 9 (and who has played a run from the main
// screen, so it shows its tab bar): the special event's panel, opened from the home screen, closes
// onto the main screen, whose market button opens the car market. Rows 1 to 9 show their car's
// picture and its gem price on the buy button (the level below the best is free once), row 10 says
// which car it needs and the list ends there; the back key and the close button each lead back
// to the main screen.
TEST_F(DesktopWindow, TheCarMarketShowsItsRowsCarsAndPricesAndLeadsBackToTheMainScreen) {
    constexpr int kBest = 9, kFree = kBest - 1;
    RunResult first = PlayHeadless({R"({"clock": 0})", R"({"wait_until_shown": "UIStart", "seconds": 15})"});
    ASSERT_EQ(first.exitCode, 0) << first.output;
    eng::PlayerPrefs::Open((data_ / "save" / "prefs.sqlite").string());
    eng::PlayerPrefs::SetInt("AgreedPrivacy", 1);
    eng::PlayerPrefs::SetInt("Guide_GuideStep", 16);
    eng::PlayerPrefs::SetInt("ChallengePlayCurrentLv", 4);
    eng::PlayerPrefs::SetInt("CurrentLevel", 4);
    eng::PlayerPrefs::SetInt("PlayerFinishedTimes", 3);
    eng::PlayerPrefs::SetInt("ShowedPlayGuideTip", 1);
    eng::PlayerPrefs::SetInt("MergedOutCarMaxLv", kBest);
    eng::PlayerPrefs::SetInt("PlayerDiamond", 500);
    // The timed sales are over, so nothing pops up over the screens.
    eng::PlayerPrefs::SetFloat("GameLimitedOffer_OffersPassedTime", 1801.0f);
    eng::PlayerPrefs::SetFloat("NoAds_LimitedNoadsPassedTime", 1801.0f);
    eng::PlayerPrefs::Save();
    eng::PlayerPrefs::Close();
    auto table = eng::Resources::LoadText("Data/CarsPrice");
    ASSERT_TRUE(table);
    const eng::Json prices = eng::Json::parse(*table);
    std::map<int, int> gems;
    for (const auto& unit : prices["Units"])
        gems[unit["lv"].get<int>()] = unit["gems"].get<int>();

    const fs::path top = ShotFile("desktop_car_market"), end = ShotFile("desktop_car_market_end"),
                   closed = ShotFile("desktop_car_market_closed");
    for (const fs::path& f : {top, end, closed}) fs::remove(f);
    const std::string list = "UICarMarket/Root/CarMarketScroll/Content/";
    auto row = [&](int lv) { return list + "Row_" + std::to_string(lv); };
    std::vector<std::string> steps = {
        R"({"clock": 0})", R"({"wait_until_shown": "UIStart/SpecialEventBtn/Root", "seconds": 15})",
        R"({"click_overlay": "Ad/Close"})", R"({"wait_seconds": 0.5})", R"({"tap": "UIStart/SpecialEventBtn/Root"})",
        R"({"wait_seconds": 1})", R"({"tap": "UISpecialEvent/Root/Close"})",
        R"({"wait_until_shown": "UIPlay/Root/BuyCarBtn", "seconds": 5})", R"({"wait_seconds": 1})",
        R"({"tap": "UIPlay/Root/BuyCarBtn"})", R"({"wait_seconds": 1})"};
    for (int lv = 1; lv <= kBest; ++lv) {
        steps.push_back(R"({"expect_text": [")" + row(lv) + R"(/CarLvText", "Lv )" + std::to_string(lv) + R"("]})");
        if (lv != kFree)
            steps.push_back(R"({"expect_text": [")" + row(lv) + R"(/BuyContent/BuyCarBtn/PriceText", ")" +
                            std::to_string(gems[lv]) + R"("]})");
    }
    steps.push_back(R"({"expect_text": [")" + row(kBest + 1) + R"(/UnlockTip", "Need\nLv10 Car"]})");
    steps.insert(steps.end(),
                 {R"({"screenshot": ")" + top.string() + R"("})",
                  R"({"drag": [")" + row(6) + R"(", ")" + row(1) + R"("], "frames": 30})", R"({"wait_seconds": 1.5})",
                  R"({"screenshot": ")" + end.string() + R"("})", R"({"back": true})", R"({"wait_seconds": 0.5})",
                  R"({"expect_shown": "UIPlay/Root/BuyCarBtn"})", R"({"tap": "UIPlay/Root/BuyCarBtn"})",
                  R"({"wait_seconds": 1})", R"({"tap": "UICarMarket/Root/Close"})", R"({"wait_seconds": 0.5})",
                  R"({"expect_shown": "UIPlay/Root/BuyCarBtn"})", R"({"screenshot": ")" + closed.string() + R"("})"});
    RunResult r = PlayInWindow(steps);
    ASSERT_EQ(r.exitCode, 0) << r.output;

    // The two pictures: the top of the list, and its end once dragged up.
    std::map<int, bool> seen;
    for (const fs::path& png : {top, end}) {
        Shot shot = Load(png, r.output);
        ASSERT_FALSE(shot.picture.empty()) << png;
        const std::string panel = "UIRoot/Canvas/UICarMarket/Root/";
        const Item* close = shot.Find(panel + "Close");
        ASSERT_NE(close, nullptr) << png << ": no close button";
        EXPECT_GT(shot.Near(*close, 60), 0.5) << png << ": the close button is not drawn";
        const Item* view = shot.Find(panel + "CarMarketScroll");
        ASSERT_NE(view, nullptr);
        for (int lv = 1; lv <= kBest + 2; ++lv) {
            SCOPED_TRACE(png.filename().string() + " row " + std::to_string(lv));
            const std::string path = "UIRoot/Canvas/" + row(lv);
            const Item* box = shot.Find(path);
            if (!box) continue;
            seen[lv] = true;
            // Every piece of a row stands inside the row, and the row inside the list.
            EXPECT_TRUE(box->x0 >= view->x0 && box->x1 <= view->x1 && box->y0 >= view->y0 && box->y1 <= view->y1);
            for (const Item& i : shot.items) {
                if (i.path.rfind(path + "/", 0) != 0) continue;
                EXPECT_TRUE(i.x0 >= box->x0 && i.x1 <= box->x1 && i.y0 >= box->y0 && i.y1 <= box->y1)
                    << i.path << " sticks out of its row";
            }
            const Item* icon = shot.Find(path + "/CarIcon");
            const Item* buy = shot.Find(path + "/BuyContent/BuyCarBtn");
            const Item* free = shot.Find(path + "/BuyContent/FreeBtn");
            if (lv > kBest) {
                EXPECT_EQ(lv, kBest + 1) << "a row past the next level is on the list";
                EXPECT_NE(shot.Find(path + "/UnlockTip"), nullptr);
                EXPECT_EQ(icon, nullptr);
                EXPECT_EQ(buy, nullptr);
                continue;
            }
            ASSERT_NE(icon, nullptr);
            EXPECT_EQ(icon->sprite.rfind("UISprites/CarIcons/H120/H120_", 0), 0u) << icon->sprite;
            EXPECT_GT(Varied(shot, *icon), 0.15) << "the car's picture is a flat box";
            EXPECT_NE(shot.Find(path + "/CarLvText"), nullptr);
            EXPECT_EQ(buy != nullptr, lv != kFree) << "the gem button";
            EXPECT_EQ(free != nullptr, lv == kFree) << "the free button";
            if (buy) {
                EXPECT_GT(shot.Near(*buy, 60), 0.3) << "the buy button is not drawn";
                const Item* price = shot.Find(path + "/BuyContent/BuyCarBtn/PriceText");
                ASSERT_NE(price, nullptr);
                EXPECT_GT(shot.Near(*price, 90), 0.02) << "the price is not drawn";
            }
        }
    }
    for (int lv = 1; lv <= kBest + 1; ++lv)
        EXPECT_TRUE(seen[lv]) << "row " << lv << " never came into view";
    EXPECT_FALSE(seen[kBest + 2]);

    Shot back = Load(closed, r.output);
    ASSERT_FALSE(back.picture.empty());
    EXPECT_NE(back.Find("UIRoot/Canvas/UIPlay/Root/BuyCarBtn"), nullptr);
    for (const Item& i : back.items)
        EXPECT_EQ(i.path.rfind("UIRoot/Canvas/UICarMarket", 0), std::string::npos) << i.path << " is still up";
}

// The Pass run in the window: the home screen's Pass button brings the Pass scene, the first car
// drives out of the park, boosts through both streams of traffic, and Home ends the run on its
// result.
TEST_F(DesktopWindow, PassRunDrivesOutBoostsThroughTrafficAndEndsOnItsResult) {
    // A player with their first levels won, so the Pass button is open.
    RunResult prepared =
        RunProgram({CARLOT_EXECUTABLE, "--headless", "--script", CARLOT_SCRIPTS_DIR "/fresh_install_to_level_3.jsonl",
                    "--data-dir", (data_ / "save").string(), "--seed", "1"},
                   {}, Sanitiser(), data_ / "headless_log.txt");
    ASSERT_EQ(prepared.exitCode, 0) << prepared.output;
    const fs::path out = ShotFile("desktop_pass_driveout"), boost = ShotFile("desktop_pass_boost"),
                   result = ShotFile("desktop_pass_result");
    for (const fs::path& f : {out, boost, result}) fs::remove(f);
    RunResult r = PlayInWindow({R"({"clock": 0})", R"({"wait_until_shown": "UIStart/GameMode/PassModeBtn", "seconds": 15})",
                                R"({"click_overlay": "Ad/Close"})", R"({"wait_seconds": 1})",
                                R"({"tap_if_shown": "UILimitedTimeOffer/Root/CloseBtn"})",
                                R"({"tap": "UIStart/GameMode/PassModeBtn"})",
                                R"({"wait_until_shown": "UIPassModeStart", "seconds": 15})",
                                // The Pass home screen's Play.
                                R"({"show_ui": "UIPMSelectView"})", R"({"wait_seconds": 1})",
                                R"({"screenshot": ")" + out.string() + R"("})", R"({"wait_seconds": 2})",
                                R"({"press": "PMEvents/PMBoostListener"})", R"({"wait_seconds": 2.5})",
                                R"({"screenshot": ")" + boost.string() + R"("})", R"({"release": true})",
                                // Home ends the run: the car coasts to a stop.
                                R"({"tap": "UIPassModePlay/Root/HomeBtn"})",
                                R"({"wait_until_shown": "UIFinishTop", "seconds": 8})", R"({"wait_seconds": 0.5})",
                                // The first result since the start brings an interstitial at once.
                                R"({"click_overlay": "Ad/Close"})",
                                R"({"wait_until_shown": "UIPMDistanceRecord/Root/Claim", "seconds": 8})",
                                R"({"wait_seconds": 0.5})", R"({"screenshot": ")" + result.string() + R"("})"});
    ASSERT_EQ(r.exitCode, 0) << r.output;

    auto drawn = [](const Shot& shot, const std::string& prefix) {
        for (const Item& i : shot.items)
            if (i.path.rfind(prefix, 0) == 0 && shot.Covered(i.x0, i.y0, i.x1, i.y1) > 0.5) return true;
        return false;
    };
    Shot first = Load(out, r.output);
    ASSERT_FALSE(first.picture.empty());
    EXPECT_TRUE(drawn(first, "UIRoot/Canvas/UIPassModePlay/Root/OilBar")) << "the fuel bar";
    EXPECT_TRUE(drawn(first, "PMCarCreators/Creator_1/")) << "the run's car is on screen";
    EXPECT_EQ(first.Find("UIRoot/Canvas/UIStart/LevelBtn"), nullptr) << "the normal home screen stayed";

    Shot fast = Load(boost, r.output);
    ASSERT_FALSE(fast.picture.empty());
    EXPECT_TRUE(drawn(fast, "UIRoot/Canvas/UIPassModePlay/Root/OilBar/BarSpeedUp")) << "the boost look";
    EXPECT_TRUE(drawn(fast, "PMAICarMgr/")) << "traffic on the road";

    Shot end = Load(result, r.output);
    ASSERT_FALSE(end.picture.empty());
    EXPECT_TRUE(drawn(end, "UIRoot/Canvas/UIFinishTop/")) << "the result's coin bar";
    for (const char* part : {"StarInfo/Distance_1", "RewardInfo/CoinRewardText", "ClaimByAd/VideoRewardText",
                             "ClaimByGem/GemRewardText", "Claim/Label"})
        EXPECT_TRUE(drawn(end, std::string("UIRoot/Canvas/UIPMDistanceRecord/Root/") + part)) << part;
    EXPECT_EQ(end.Find("UIRoot/Canvas/UIPassModePlay/Root/OilBar"), nullptr) << "the driving screen is gone";
}

// The Pass home screen in the window, on its road tab (the first visit) and on its merge tab: the
// normal park's cars stand on the Pass board, each button is drawn where the template puts it,
// no two buttons overlap and every label stays inside its button.
TEST_F(DesktopWindow, ThePassHomeScreenShowsItsRoadAndMergeTabsOverTheNormalPark) {
    RunResult prepared =
        RunProgram({CARLOT_EXECUTABLE, "--headless", "--script", CARLOT_SCRIPTS_DIR "/fresh_install_to_level_3.jsonl",
                    "--data-dir", (data_ / "save").string(), "--seed", "1"},
                   {}, Sanitiser(), data_ / "headless_log.txt");
    ASSERT_EQ(prepared.exitCode, 0) << prepared.output;
    const fs::path road = ShotFile("desktop_pass_home_road"), merge = ShotFile("desktop_pass_home_merge");
    for (const fs::path& f : {road, merge}) fs::remove(f);
    const std::string home = "UIPassModeStart/Root/";
    RunResult r = PlayInWindow({R"({"clock": 0})", R"({"wait_until_shown": "UIStart/AddCarBtn", "seconds": 15})",
                                R"({"click_overlay": "Ad/Close"})", R"({"wait_seconds": 1})",
                                R"({"hide_ui": "UIStart"})", R"({"load_scene": "PassCarPlay"})",
                                R"({"show_ui": "UIPassModeStart"})",
                                R"({"wait_until_shown": "UIPassModeStart", "seconds": 15})", R"({"wait_seconds": 1})",
                                R"({"screenshot": ")" + road.string() + R"("})",
                                R"({"tap": ")" + home + R"(UIGameTap/Root/Bar/Tap_Merge"})", R"({"wait_seconds": 1})",
                                R"({"tap_if_shown": "UIGameMission/Root/Close"})", R"({"wait_seconds": 0.5})",
                                R"({"screenshot": ")" + merge.string() + R"("})"});
    ASSERT_EQ(r.exitCode, 0) << r.output;

    const std::string root = "UIRoot/Canvas/" + home;
    auto expectButtons = [&](const Shot& shot, const std::vector<std::string>& buttons) {
        std::vector<const Item*> placed;
        for (const std::string& b : buttons) {
            const Item* item = shot.Find(root + b);
            EXPECT_NE(item, nullptr) << b << " is not on the Pass home screen";
            if (!item) continue;
            EXPECT_GT(shot.Near(*item, 60), 0.4) << b << " is not drawn in its colour";
            for (const Item* other : placed)
                EXPECT_FALSE(item->x0 < other->x1 && other->x0 < item->x1 && item->y0 < other->y1 &&
                             other->y0 < item->y1)
                    << b << " overlaps " << other->path;
            placed.push_back(item);
            const Item* text = shot.Find(root + b + "/Label");
            if (!text) continue;
            EXPECT_GT(WhitePixels(shot, text->x0, text->y0, text->x1, text->y1), 20) << b << " shows no label";
            EXPECT_EQ(WhitePixels(shot, item->x0 - 10, item->y0, item->x0 - 1, item->y1) +
                          WhitePixels(shot, item->x1 + 1, item->y0, item->x1 + 10, item->y1),
                      0)
                << b << "'s label runs out of it";
        }
    };
    Shot onRoad = Load(road, r.output);
    ASSERT_FALSE(onRoad.picture.empty());
    expectButtons(onRoad, {"PlayBtn", "GameMode/TrelmMode", "GameMode/PassMode", "BuyCarBtn", "SetBtn", "Mission"});
    EXPECT_NE(onRoad.Find(root + "UIGameTap/Root/Bar/Tap_Merge/Icon"), nullptr) << "no tab bar";
    EXPECT_NE(onRoad.Find(root + "PlayerCoin/CoinText"), nullptr) << "no coin counter";
    EXPECT_EQ(onRoad.Find(root + "AddCarBtnContent/AddCarBtn"), nullptr) << "the park's buttons on the road tab";
    EXPECT_GE(CarsShown(onRoad, 1, 6), 1) << "the normal park's cars stand on the Pass board";

    Shot onMerge = Load(merge, r.output);
    ASSERT_FALSE(onMerge.picture.empty());
    expectButtons(onMerge, {"AddCarBtnContent/AddCarBtn", "DeleteCar/ReleasedBG", "BuyCarBtn", "SetBtn", "Mission"});
    EXPECT_NE(onMerge.Find(root + "AddCarBtnContent/AddCarBtn/CostText"), nullptr) << "no price on the add-car button";
    EXPECT_GE(CarsShown(onMerge, 1, 9), 6) << "the side columns' cars are in view";
    EXPECT_EQ(onMerge.Find(root + "PlayBtn"), nullptr) << "Play belongs to the road tab";
}
