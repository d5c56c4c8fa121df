/*
 * Runs the game in an SDL window: RunDesktop opens the Window, starts fonts and sound, asks for
 * the first scene and then steps a FrameLoop until the window closes, the game quits or the frame
 * count is reached. A step queues the scripted clicks, pumps events into the overlays and the
 * input bridge, advances the game, passes its voices to the mixer, draws, presents and waits for
 * the next frame's time. Drawing, input and screenshots share the letterboxed viewport that
 * UpdateGeometry works out, so it has to run before the first frame. The free functions for frame
 * times, screenshots and overlay clicks reach the running loop through g_loop. Without a renderer
 * the window stays open and the game is stepped all the same.
 */
#include "app/desktop/DesktopApp.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string_view>

#include "app/desktop/AudioMixer.h"
#include "app/desktop/CarIcons.h"
#include "app/desktop/FontSystem.h"
#include "app/desktop/FrameStats.h"
#include "app/desktop/InputBridge.h"
#include "app/desktop/Letterbox.h"
#include "app/desktop/Overlays.h"
#include "app/desktop/PlatformOverlays.h"
#include "app/desktop/SceneRenderer.h"
#include "app/desktop/ScreenReport.h"
#include "app/desktop/SpriteBatch.h"
#include "app/desktop/SpriteCache.h"
#include "app/desktop/TextCache.h"
#include "app/desktop/UiRenderer.h"
#include "engine/core/Application.h"
#include "engine/core/Player.h"
#include "engine/core/Screen.h"
#include "engine/media/AudioSource.h"
#include "engine/media/VideoPlayer.h"
#include "engine/ui/Input.h"
#include "engine/ui/PlayDriver.h"

namespace desktop {
namespace {
// Stands in when the game names no target rate of its own (zero or less).
constexpr int kDefaultFrameRate = 70;

void Say(const std::string& line) {
    std::fprintf(stderr, "carlot: %s\n", line.c_str());
}

// A variable that is set but empty counts as not set.
bool EnvSet(const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
}

// Everything that holds GL objects, so it all goes before the context does.
struct Renderer {
    // Members are built in the order they are declared, so batch, sprites and texts have to stay
    // above scene and ui, which are given references to them.
    explicit Renderer(FontSystem& fonts) : texts(fonts), scene(batch, texts), ui(batch, sprites, texts) {}
    SpriteBatch batch;
    SpriteCache sprites;
    TextCache texts;
    SceneRenderer scene;
    UiRenderer ui;
    Overlays overlays;

    // Needs a current GL context. On false the caller drops the whole object, so a half-started
    // renderer is not drawn with.
    bool Init(std::string* error) {
        if (!batch.Init(error) || !scene.Init(error)) return false;
        sprites.Init();
        // The window shows the promotion videos' frames; headless nobody looks at them.
        eng::VideoPlayer::SetPublishPictures(true);
        return true;
    }
};

class Window {
public:
    // The renderer goes first because its GL objects need the context, and the context goes before
    // its window. The tests let this run after an Open that gave up at any step.
    ~Window() {
        renderer_.reset();
        mixer_.Close();
        if (gl_) SDL_GL_DeleteContext(gl_);
        if (window_) SDL_DestroyWindow(window_);
        if (videoStarted_) SDL_Quit();
    }

    // 0 when open; else the exit code.
    int Open(const DesktopOptions& o) {
        if (!EnvSet("DISPLAY") && !EnvSet("WAYLAND_DISPLAY") && !EnvSet("SDL_VIDEODRIVER")) {
            Say("no display to open a window on (DISPLAY is not set); run with --headless to play without "
                "one");
            return 1;
        }
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            Say(std::string("cannot open the display (") + SDL_GetError() +
                "); run with --headless to play without one");
            return 1;
        }
        // Set as soon as SDL_Init succeeds, so the early returns below still end in SDL_Quit.
        videoStarted_ = true;
        // SDL answers null when no driver is running, and a string_view must not be made from
        // null.
        std::string_view driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
        // SDL can settle on a driver that shows nothing. That is accepted when SDL_VIDEODRIVER is
        // set, since then the choice was made on purpose.
        if ((driver == "offscreen" || driver == "dummy") && !EnvSet("SDL_VIDEODRIVER")) {
            Say("no display to open a window on; run with --headless to play without one");
            return 1;
        }
        // The attributes have to be set before the window is created: SDL chooses the window's
        // pixel format from them.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        const Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
        window_ = SDL_CreateWindow("Carlot", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width,
                                   o.height, flags | SDL_WINDOW_OPENGL);
        // gl_ stays null both when the window failed and when only the context did, so the branch
        // below deals with the two cases together.
        if (window_) gl_ = SDL_GL_CreateContext(window_);
        if (!gl_) {
            Say(std::string("no OpenGL 3.3 context (") + SDL_GetError() +
                "); the game runs on in a window it cannot draw");
            if (!window_)
                window_ = SDL_CreateWindow("Carlot", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width,
                                           o.height, flags);
            // The second try asks for a plain window without the OpenGL flag. Returning 0 from
            // here leaves renderer_ empty, which Draw, DrawCarIcons and TakeScreenshot each test
            // for.
            if (!window_) {
                Say(std::string("cannot open a window (") + SDL_GetError() +
                    "); run with --headless to play without one");
                return 1;
            }
            return 0;
        }
        SDL_GL_SetSwapInterval(0);  // the frame loop paces itself to the game's frame rate
        renderer_ = std::make_unique<Renderer>(fonts_);
        std::string error;
        if (!renderer_->Init(&error)) {
            Say("the OpenGL renderer did not start (" + error + "); the game runs on without drawing");
            renderer_.reset();
        }
        // The stand-ins' pictures need the renderer: without it they keep answering by themselves.
        if (renderer_) {
            platform_.Install(renderer_->overlays);
            overlaysShown_ = true;
        }
        return 0;
    }

    // The renderer already holds a reference to fonts_ by now, so the fonts have to be ready
    // before the first text is drawn, not before the renderer is built.
    void StartFonts() { fonts_.Init(); }

    void StartSound() {
        std::string error;
        if (!mixer_.Open(&error)) Say("no audio device (" + error + "); the game runs on silent");
    }

    // Works in two units: window points, which mouse events use, and drawable pixels, which GL
    // uses. A 540 point wide window with a 1080 pixel drawable gives the bridge a scale of 2.
    // Without GL the two are taken as equal.
    void UpdateGeometry() {
        int ww = 0, wh = 0, dw = 0, dh = 0;
        SDL_GetWindowSize(window_, &ww, &wh);
        if (gl_)
            SDL_GL_GetDrawableSize(window_, &dw, &dh);
        else
            dw = ww, dh = wh;
        drawableWidth_ = dw;
        drawableHeight_ = dh;
        viewport_ = Letterbox(dw, dh);
        bridge_.SetGeometry(viewport_, dh, ww > 0 ? static_cast<float>(dw) / static_cast<float>(ww) : 1.0f);
        // The game's screen is the letterboxed area: the canvas scales to its width.
        if (viewport_.width > 0 && viewport_.height > 0)
            eng::Screen::SetResolution(viewport_.width, viewport_.height);
    }

    // False when the player closed the window.
    bool PumpEvents() {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            // The new geometry is worked out before the event is passed on, so clicks later in the
            // queue are placed by the new size.
            if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) UpdateGeometry();
            // The overlays get the event first, and one they take does not reach the game beneath
            // them.
            if (overlaysShown_ && platform_.Handle(e, bridge_)) continue;
            if (!bridge_.Handle(e)) return false;
        }
        mixer_.SetPaused(bridge_.minimised());
        return true;
    }

    // A minimised game waits for the player instead of running frames.
    bool WaitWhileMinimised() {
        // The wait sleeps up to 200 ms at a time instead of spinning, and the loop ends once the
        // bridge has seen the window come back. When the window is not minimised the loop is
        // passed over.
        while (bridge_.minimised()) {
            SDL_Event e;
            if (!SDL_WaitEventTimeout(&e, 200)) continue;
            if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) UpdateGeometry();
            if (!bridge_.Handle(e)) return false;
        }
        mixer_.SetPaused(false);
        return true;
    }

    // The order of the calls is the order of the layers: scene, then UI, then overlays on top. The
    // text cache's frame ends after the last of them has used it.
    void Draw() {
        if (!renderer_) return;
        glViewport(0, 0, drawableWidth_, drawableHeight_);
        // glClear obeys the scissor box, so one left on from the last frame would keep the bars
        // around the viewport from being cleared.
        glDisable(GL_SCISSOR_TEST);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        if (viewport_.width <= 0 || viewport_.height <= 0) return;
        renderer_->scene.Draw(viewport_);
        renderer_->ui.Draw(viewport_);
        renderer_->overlays.Draw(renderer_->batch, renderer_->texts, viewport_);
        renderer_->texts.EndFrame();
    }

    void Present() {
        if (gl_) SDL_GL_SwapWindow(window_);
    }

    // Has to run before the first scene starts, so that the icons are in the sprite cache when the
    // scene looks for them.
    void DrawCarIcons() {
        if (renderer_) RenderCarIcons(renderer_->scene, renderer_->sprites);
    }

    // Step calls this between Draw and Present, because the back buffer's contents are undefined
    // after a swap.
    bool TakeScreenshot(const std::string& file) {
        if (!renderer_) {
            Say("cannot take the screenshot " + file + ": nothing is drawn without OpenGL 3.3");
            return false;
        }
        std::string error;
        if (!WriteScreenshot(file, viewport_, &error)) {
            Say("cannot take the screenshot: " + error);
            return false;
        }
        // The report lies beside the picture: "shot.png" gets "shot.png.json". It is described at
        // the viewport's size, the same area the picture is taken from.
        std::ofstream report(file + ".json");
        ScreenContents contents = DescribeScreen(viewport_.width, viewport_.height);
        for (ScreenItem& item : platform_.Describe(viewport_.width, viewport_.height))
            contents.items.push_back(std::move(item));
        report << ScreenContentsJson(contents) << "\n";
        if (!report) Say("cannot write " + file + ".json");
        return static_cast<bool>(report);
    }

    // Clicks the centre of a piece of an overlay that is up now ("Ad/Close"), as a player would.
    bool ClickOverlayPart(const std::string& path) {
        for (const OverlayPicture& picture : PlatformOverlays::Pictures(static_cast<float>(viewport_.width),
                                                                       static_cast<float>(viewport_.height)))
            for (const OverlayPart& part : picture.parts) {
                if (picture.name + "/" + part.name != path) continue;
                int ww = 0, wh = 0;
                SDL_GetWindowSize(window_, &ww, &wh);
                // Turns drawable pixels counted from the bottom into window points counted from
                // the top. With a 1080x1920 drawable on a 540 point wide window the scale is 2,
                // and a centre at (540, 480) becomes a click at (270, 720).
                const float scale = ww > 0 ? static_cast<float>(drawableWidth_) / static_cast<float>(ww) : 1.0f;
                const float cx = viewport_.x + (part.rect.x0 + part.rect.x1) / 2;
                const float cy = viewport_.y + (part.rect.y0 + part.rect.y1) / 2;  // from the bottom
                PushClick(static_cast<int>(cx / scale), static_cast<int>((drawableHeight_ - cy) / scale));
                return true;
            }
        return false;
    }

    // A left press and release at a window point, handled with the next events.
    void PushClick(int x, int y) {
        // Takes window points from the top left, as real mouse events carry them. SDL_PushEvent
        // copies the event, so one variable serves for the press and then the release.
        SDL_Event e{};
        e.button.windowID = SDL_GetWindowID(window_);
        e.button.button = SDL_BUTTON_LEFT;
        e.button.clicks = 1;
        e.button.x = x;
        e.button.y = y;
        e.type = SDL_MOUSEBUTTONDOWN;
        e.button.state = SDL_PRESSED;
        SDL_PushEvent(&e);
        e.type = SDL_MOUSEBUTTONUP;
        e.button.state = SDL_RELEASED;
        SDL_PushEvent(&e);
    }

    bool canDraw() const { return renderer_ != nullptr; }
    AudioMixer& mixer() { return mixer_; }
    InputBridge& input() { return bridge_; }

private:
    bool videoStarted_ = false;
    SDL_Window* window_ = nullptr;
    SDL_GLContext gl_ = nullptr;
    FontSystem fonts_;  // outlives the renderer, whose text cache uses it
    std::unique_ptr<Renderer> renderer_;
    AudioMixer mixer_;
    InputBridge bridge_;
    PlatformOverlays platform_;
    // Stays false until the overlays are installed on a working renderer; until then PumpEvents
    // offers them nothing.
    bool overlaysShown_ = false;
    Viewport viewport_;
    int drawableWidth_ = 0, drawableHeight_ = 0;
};

// Real time for frame pacing and for the frame times handed to the game.
class FrameClock {
public:
    FrameClock() : frequency_(static_cast<double>(SDL_GetPerformanceFrequency())) {}
    double Now() const { return static_cast<double>(SDL_GetPerformanceCounter()) / frequency_; }

    // Waits until the next frame is due at the given rate.
    void Pace(int framesPerSecond) {
        // Deadlines are counted from the previous deadline, not from the time of waking, so small
        // delays do not add up to a slower rate.
        const double period = 1.0 / framesPerSecond;
        double now = Now();
        next_ = next_ <= 0 ? now + period : next_ + period;
        // At 70 frames per second a period is about 14 ms. If the last deadline was 100 ms and it
        // is now 200 ms, the next would be 114, so it moves to 200 and no burst of frames follows.
        // A delay within one period is made up by a shorter wait.
        if (now > next_ + period) next_ = now;  // too far behind: start counting again from now
        double wait = next_ - now;
        // SDL_Delay may sleep too long, so it is asked for about 1 ms less and the loop below
        // spins for the rest. A wait of 10.5 ms sleeps for 9 ms.
        if (wait > 0.002) SDL_Delay(static_cast<Uint32>((wait - 0.001) * 1000.0));
        while (Now() < next_) {
        }
    }

private:
    double frequency_;
    // Zero means no frame has been paced yet.
    double next_ = 0;
};
}  // namespace

bool ParseWindowSize(const std::string& text, int& width, int& height) {
    size_t x = text.find_first_of("xX");
    // There must be something on both sides of the first x. A second x ends up in the height and
    // fails the digit test there.
    if (x == std::string::npos || x == 0 || x + 1 >= text.size()) return false;
    auto number = [](const std::string& s, int& out) {
        // The limit of five digits keeps std::stoi from overflowing, and the digit test turns away
        // signs and spaces.
        if (s.empty() || s.size() > 5 || s.find_first_not_of("0123456789") != std::string::npos) return false;
        out = std::stoi(s);
        return out >= 64 && out <= 16384;
    };
    // Parsed into locals first, so a bad height does not leave the caller with a changed width.
    int w = 0, h = 0;
    if (!number(text.substr(0, x), w) || !number(text.substr(x + 1), h)) return false;
    width = w;
    height = h;
    return true;
}

namespace {
// The frame loop: one frame at a time, so a script can run the frames it waits for.
class FrameLoop {
public:
    FrameLoop(Window& window, const DesktopOptions& options) : window_(window), options_(options) {
        const int rate = eng::Application::targetFrameRate();
        target_ = rate > 0 ? rate : kDefaultFrameRate;
        // Set one period back, so the first frame is handed about a normal frame time instead of
        // nearly zero.
        last_ = clock_.Now() - 1.0 / target_;
    }

    // False once the window is closed or the game asked to quit; a closed window runs no more
    // frames.
    bool Step() {
        if (closed_) return false;
        // frame_ counts finished frames, so the one about to run is frame_ + 1: a click for frame
        // 1 is pushed while frame_ is 0. Pushing before PumpEvents lets this same frame see it.
        for (const ScriptedClick& click : options_.clicks)
            if (click.frame == frame_ + 1) window_.PushClick(click.x, click.y);
        if (!window_.PumpEvents() || !window_.WaitWhileMinimised()) {
            closed_ = true;
            return false;
        }
        const double start = clock_.Now();
        const double dt = options_.fixedStep ? 1.0 / target_ : start - last_;
        last_ = start;
        window_.input().FlushMoves();
        eng::Player::Get().Frame(static_cast<float>(dt));
        const double gameEnd = clock_.Now();
        // Comes after the game's frame, so sounds started or stopped in it are heard without
        // waiting for the next one.
        window_.mixer().Update(eng::AudioSource::ActiveVoices());
        ++frame_;
        // frame_ has just been raised and is now this frame's own number. With 120 frames asked
        // for, the picture is of the 120th, the same frame that makes done() true.
        const bool shotFrame = !options_.screenshot.empty() && frame_ == options_.frames;
        if (!options_.drawOnlyShots || shotFrame || !shotAsked_.empty()) {
            window_.Draw();
            // A failed picture does not stop the loop; it is remembered and turns the exit code
            // into 1.
            if (shotFrame && !window_.TakeScreenshot(options_.screenshot)) failed_ = true;
            if (!shotAsked_.empty()) {
                shotTaken_ = window_.TakeScreenshot(shotAsked_);
                shotAsked_.clear();
            }
            window_.Present();
        }
        const double end = clock_.Now();
        // At a fixed step dt is a constant, so the time really spent is counted instead. Otherwise
        // a frame lasts from one start to the next, waiting included.
        const double frame = (options_.fixedStep ? end - start : dt) * 1000.0;
        stats_.Add(frame, (end - start) * 1000.0, (gameEnd - start) * 1000.0);
        marked_.Add(frame, (end - start) * 1000.0, (gameEnd - start) * 1000.0);
        if (eng::Application::quitRequested()) return false;
        if (!options_.fixedStep) {
            // Asked for again each frame, since the game may change its rate while it runs.
            const int rate = eng::Application::targetFrameRate();
            clock_.Pace(rate > 0 ? rate : target_);
        }
        return true;
    }

    // A limit of 0 is done before the first frame, and a negative limit is never done.
    bool done() const { return options_.frames >= 0 && frame_ >= options_.frames; }
    bool failed() const { return failed_; }
    const FrameStats& stats() const { return stats_; }
    // Runs one frame and writes its picture (and what was on screen) to file.
    bool ScreenshotNext(const std::string& file) {
        // Leaves the request for Step to find after drawing. If Step returns before that,
        // shotTaken_ is still false and the request is cleared so that no later frame picks it up.
        shotAsked_ = file;
        shotTaken_ = false;
        Step();
        shotAsked_.clear();
        return shotTaken_;
    }
    // Clicks an overlay's piece and runs the frames that take the press and the release.
    bool ClickOverlay(const std::string& path) {
        if (!window_.ClickOverlayPart(path)) return false;
        Step();
        Step();
        return true;
    }
    std::string TakeMarked() {
        std::string line = marked_.Line();
        marked_ = FrameStats();
        return line;
    }

private:
    // Both references are kept, so the window and the options have to outlive the loop.
    Window& window_;
    const DesktopOptions& options_;
    FrameClock clock_;
    // stats_ covers the whole run, marked_ the frames since the last TakeMarked.
    FrameStats stats_, marked_;
    int target_ = kDefaultFrameRate;
    double last_ = 0;
    int frame_ = 0;
    bool closed_ = false;
    bool failed_ = false;
    std::string shotAsked_;
    bool shotTaken_ = false;
};

// Points at the loop on RunDesktop's stack and owns nothing; null whenever no loop is running.
FrameLoop* g_loop = nullptr;
}  // namespace

std::string TakeFrameTimes() {
    return g_loop ? g_loop->TakeMarked() : std::string();
}

bool ScreenshotNextFrame(const std::string& file) {
    return g_loop && g_loop->ScreenshotNext(file);
}

bool ClickOverlayPiece(const std::string& path) {
    return g_loop && g_loop->ClickOverlay(path);
}

bool ParseClick(const std::string& text, ScriptedClick& click) {
    // In "270,40@120" the comma is at 3 and the @ at 6, so x is the 3 letters before the comma, y
    // the 6 - 3 - 1 = 2 between them, and the frame the rest.
    size_t comma = text.find(','), at = text.find('@');
    if (comma == std::string::npos || at == std::string::npos || comma > at) return false;
    auto number = [](const std::string& s, int& out) {
        if (s.empty() || s.size() > 6 || s.find_first_not_of("0123456789") != std::string::npos) return false;
        out = std::stoi(s);
        return true;
    };
    ScriptedClick c;
    if (!number(text.substr(0, comma), c.x) || !number(text.substr(comma + 1, at - comma - 1), c.y) ||
        !number(text.substr(at + 1), c.frame) || c.frame < 1)
        return false;
    click = c;
    return true;
}

int RunDesktop(const DesktopOptions& options, const std::function<void()>& startScene) {
    Window window;
    if (int code = window.Open(options)) return code;
    // Refused before anything is run, instead of playing through the frames for a picture that
    // cannot be made.
    if (!options.screenshot.empty() && !window.canDraw()) {
        Say("cannot take the screenshot " + options.screenshot + ": nothing is drawn without OpenGL 3.3");
        return 1;
    }
    window.StartFonts();
    window.StartSound();
    // The screen's resolution has to be known before the first scene starts.
    window.UpdateGeometry();
    eng::Input::SetMouseActsAsTouch(true);
    window.DrawCarIcons();
    startScene();
    if (!options.showOverlay.empty() && !StartOverlayDemo(options.showOverlay))
        Say("there is no overlay \"" + options.showOverlay +
            "\"; there are ad, rewarded, purchase and review");

    FrameLoop loop(window, options);
    g_loop = &loop;
    int code = 0;
    if (options.play) {
        // The script's frames are the window's: each is drawn, paced and counted like any other.
        eng::PlayDriver::SetFrameRunner([&loop] {
            // Once the window is closed Step runs no frame. The game is then advanced here without
            // drawing or pacing, so a script waiting for a number of frames can still come to its
            // end.
            if (!loop.Step()) eng::Player::Get().Frame(1.0f / 70.0f);
        });
        loop.Step();  // the first scene loads at the end of the first frame
        code = options.play();
        // The runner holds a reference to the loop, so it is taken away before the loop goes out
        // of scope.
        eng::PlayDriver::SetFrameRunner(nullptr);
    } else {
        while (!loop.done() && loop.Step()) {
        }
    }
    g_loop = nullptr;
    // A failed screenshot overrides the script's own answer.
    if (loop.failed()) code = 1;
    if (options.stats) Say(loop.stats().Line());
    return code;
}

}  // namespace desktop
