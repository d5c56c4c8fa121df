#include "app/Bot.h"

#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <vector>

#include "core/PlayerPrefsManager.h"
#include "core/UIManager.h"
#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Player.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/PlayDriver.h"
#include "park/GameGuideMgr.h"
#include "park/MergeInfoMgr.h"
#include "park/ParkBoard.h"
#include "road/PlayManager.h"
#include "road/StartQTE.h"
#include "road/UISelectView.h"

namespace Bot {
namespace {

using eng::GameObject;
using eng::Vector2;
namespace Driver = eng::PlayDriver;

constexpr float kFrame = 1.0f / 70.0f;
constexpr int kFramesBetweenActions = 6;
constexpr int kTrapCheckEvery = 8;  // actions
constexpr size_t kHistory = 50;

// Panels that lead the player by the hand: they wait for the step they point at, not for the
// back key, and are not traps. So is the way into the first level: it offers no way home until
// one level has been finished, and while the first level is not won the main screen starts it
// again each time it comes back, so the back key on its camera choice lands on it once more.
// The old camera choice offers Home only from level 3; below that its way on is a camera, and
// while the tutorial's hints lie over it they, not the choice, have the back key.
bool IsTutorial(const std::string& tag) {
    if (tag == "UIGameGuide" || tag == "UIGuide") return true;
    const PlayerPrefsManager& prefs = PlayerPrefsManager::Instance();
    if (tag == "UISelectView" && prefs.ChallengePlayCurrentLv() <= UISelectView::kHomeAfterLv) return true;
    return (tag == "UIPlayView" || tag == "UIGamePlay" || tag == "UISelectView") &&
           (prefs.PlayerFinishedTimes() == 0 || prefs.ChallengePlayCurrentLv() <= 1);
}

// The mode's main panel, or the home screen a mode opens at load (the normal mode's main panel is
// its older main screen, while loading opens the home screen).
bool IsHome(const std::string& tag) {
    return tag == UIManager::MainUI() || tag == "UIStart" || tag == "UIMonsterPlay" || tag == "UIPassModeStart";
}

bool HomeShown() {
    for (const std::string& tag : UIManager::UIStack())
        if (IsHome(tag) && UIManager::IsUIActiveByTag(tag)) return true;
    return false;
}

// Buttons whose job is to end the program: a player who presses them has left, not played on.
bool EndsTheGame(const GameObject* go) {
    return go->name() == "QuitGame";
}

// What the player owns, as the saved data says.
struct Holdings {
    int coins = 0, gems = 0, energy = 0, keys = 0, stars = 0, level = 0;
    std::string park;
    bool operator==(const Holdings&) const = default;
    std::string Describe() const {
        std::ostringstream o;
        o << "coins " << coins << ", gems " << gems << ", energy " << energy << ", keys " << keys
          << ", stars " << stars << ", level " << level << ", saved park " << park;
        return o.str();
    }
};

std::string DescribePark() {
    std::string out;
    for (const ParkUnit& u : MergeInfoMgr::Instance().ParkUnits().parkUnits) {
        if (!out.empty()) out += " ";
        out += u.ParkedCar ? u.CarId : (u.Unlocked ? "-" : "x");
    }
    return out;
}

Holdings ReadHoldings() {
    PlayerPrefsManager& p = PlayerPrefsManager::Instance();
    Holdings h;
    h.coins = p.PlayerCoin();
    h.gems = p.PlayerDiamond();
    h.energy = p.PlayerEnergy();
    h.keys = p.PlayerKey();
    h.stars = p.PlayerGetedTotalStars();
    h.level = p.CurrentLevel();
    // The saved records, not the board: a fresh game reads them only when its park starts.
    h.park = eng::PlayerPrefs::GetString("ParkInfomation", "") + " owned " +
             eng::PlayerPrefs::GetString("MergedOutCarIds", "");
    return h;
}

struct Candidate {
    std::string key;  // what counts as the same action for "tried least"
    double weight;
    std::function<void()> act;
};

class BotPlayer {
public:
    explicit BotPlayer(const Options& options) : options_(options), rng_(options.seed) {}

    int Run() {
        if (!PrepareDataFolder()) return 2;
        if (!options_.traceFile.empty()) {
            trace_.open(options_.traceFile);
            if (!trace_) {
                std::fprintf(stderr, "carlot: bot: cannot write %s\n", options_.traceFile.c_str());
                return 2;
            }
        }
        sink_ = eng::Log::AddSink([this](eng::LogLevel level, const std::string& line) {
            if (level == eng::LogLevel::Error && !logError_) logError_ = line;
        });
        eng::Clock::SetFake(eng::DateTime{2026, 3, 2, 10, 0, 0});
        Driver::SetFrameRunner([this] { Frame(); });
        Launch();
        int code = Play();
        Driver::SetFrameRunner(nullptr);
        eng::Log::RemoveSink(sink_);
        Summary(code);
        if (code == 0 && ownDataDir_) {
            std::error_code ec;
            std::filesystem::remove_all(options_.launch.dataDir, ec);
        }
        return code;
    }

private:
    bool PrepareDataFolder() {
        if (!options_.launch.dataDir.empty()) return true;
        std::string pattern = (std::filesystem::temp_directory_path() / "carlot-bot-XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            std::fprintf(stderr, "carlot: bot: cannot create a temporary data folder\n");
            return false;
        }
        options_.launch.dataDir = pattern;
        ownDataDir_ = true;
        return true;
    }

    void Launch() {
        options_.launch.seed = options_.seed;
        GameBoot::Prepare(options_.launch);
        eng::Random::InitState(options_.seed);
        GameBoot::StartFirstScene();
        launchFrame_ = frames_;
        // Through the loading screens to the mode's main panel (or a panel over it).
        for (int i = 0; i < 70 * 30 && !Breached(); ++i) {
            Frame();
            if (HomeShown()) break;
        }
    }

    // One frame of the game, timed on the main thread's CPU clock so a busy machine does not
    // count against the game.
    void Frame() {
        eng::Scene* scene = eng::SceneManager::GetActiveScene();
        std::string before = scene ? scene->name : "";
        timespec a{}, b{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &a);
        eng::Player::Get().Frame(kFrame);
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &b);
        double ms = (b.tv_sec - a.tv_sec) * 1e3 + (b.tv_nsec - a.tv_nsec) / 1e6;
        ++frames_;
        gameSeconds_ += kFrame;
        scene = eng::SceneManager::GetActiveScene();
        std::string after = scene ? scene->name : "";
        if (after != before) {
            sceneChangeFrame_ = frames_;
            if (!after.empty()) scenes_.insert(after);
        }
        // Frames that build a scene or follow a launch load templates from disk; they are not
        // game logic.
        bool settled = frames_ - sceneChangeFrame_ > 3 && frames_ - launchFrame_ > 140;
        if (options_.frameBudgetMs > 0 && settled && ms > options_.frameBudgetMs && !slowFrame_)
            slowFrame_ = ms;
        for (const std::string& tag : UIManager::UIStack())
            panels_.insert(tag);
        PlayManager* play = PlayManager::Instance();
        bool playing = play && play->GameState == GameState::Playing;
        if (playing && !wasPlaying_) ++levels_;
        wasPlaying_ = playing;
    }

    void Frames(int n) {
        for (int i = 0; i < n && !Breached(); ++i)
            Frame();
    }

    bool Breached() const { return logError_.has_value() || slowFrame_.has_value(); }

    int Play() {
        double end = gameSeconds_ + options_.seconds;
        double nextRelaunch = gameSeconds_ + options_.relaunchEverySeconds;
        while (gameSeconds_ < end) {
            ++step_;
            std::string what = Act();
            Remember(what);
            Frames(kFramesBetweenActions);
            if (auto breach = Check()) return Report(*breach);
            if (step_ % kTrapCheckEvery == 0)
                if (auto trap = CheckNoTrap()) return Report(*trap);
            if (gameSeconds_ >= nextRelaunch && Settled()) {
                nextRelaunch = gameSeconds_ + options_.relaunchEverySeconds;
                if (auto lost = Relaunch()) return Report(*lost);
            }
        }
        return 0;
    }

    // The home screen of a mode with nothing under way: no run, no start gauge, no scene change.
    static bool Settled() {
        PlayManager* play = PlayManager::Instance();
        if (play && play->GameState != GameState::WaitingToStart) return false;
        if (StartQTE::InShowing) return false;
        return IsHome(TopPanel());
    }

    static bool Playing() {
        PlayManager* play = PlayManager::Instance();
        return play && play->GameState == GameState::Playing;
    }

    std::string Act() {
        std::vector<Candidate> options;
        AddButtons(options);
        AddDrags(options);
        if (StartQTE::InShowing)
            options.push_back({"gauge", 6.0, [] {
                                   Vector2 centre{eng::Screen::width() * 0.5f, eng::Screen::height() * 0.5f};
                                   (void)Driver::Press(Driver::Where(centre));
                                   (void)Driver::Release();
                               }});
        options.push_back({"back", 0.6, [] { Driver::Back(); }});
        int wait = Uniform(10, 350);
        options.push_back({"wait", Playing() ? 4.0 : 0.8, [this, wait] { Frames(wait); }});
        bool days = Uniform(0, 3) == 0;
        double away = days ? Uniform(1, 3) * 86400.0 : Uniform(1, 120) * 60.0;
        options.push_back({days ? "away days" : "away minutes", 0.12, [away] {
                               eng::Application::SetFocus(false);
                               eng::Application::SetPaused(true);
                               eng::Clock::Advance(away);
                               eng::Application::SetPaused(false);
                               eng::Application::SetFocus(true);
                           }});
        // What has been tried least comes first.
        for (Candidate& c : options)
            if (c.key != "wait") c.weight *= 4.0 / (4.0 + tries_[c.key]);
        double total = 0;
        for (const Candidate& c : options)
            total += c.weight;
        double pick = std::uniform_real_distribution<double>(0, total)(rng_);
        const Candidate* chosen = &options.back();
        for (const Candidate& c : options) {
            if (pick < c.weight) {
                chosen = &c;
                break;
            }
            pick -= c.weight;
        }
        std::string what = chosen->key;
        if (chosen->key == "wait") what += " " + std::to_string(wait) + " frames";
        if (chosen->key.rfind("away", 0) == 0) what = "away " + std::to_string(static_cast<long>(away)) + " s";
        ++tries_[chosen->key];
        chosen->act();
        return what;
    }

    // Whether a press can operate the object: something on it answers a click and, where it is a
    // button or field, it is interactable.
    static bool Clickable(const GameObject* go) {
        bool answers = false;
        for (const auto& c : go->components()) {
            auto* b = dynamic_cast<const eng::Behaviour*>(c.get());
            if (b && !b->enabled()) continue;
            if (auto* s = dynamic_cast<const eng::Selectable*>(c.get()); s && !s->IsInteractable()) return false;
            if (dynamic_cast<const eng::IPointerClickHandler*>(c.get())) answers = true;
        }
        return answers;
    }

    // Everything a press would operate now: shown, answering clicks and on top at its place.
    void AddButtons(std::vector<Candidate>& options) {
        for (GameObject* go : eng::Player::Get().AllObjects()) {
            if (go->isDestroying() || !go->activeInHierarchy() || EndsTheGame(go) || !Clickable(go)) continue;
            Vector2 point;
            if (!Driver::ScreenPointOf(go, point)) continue;
            GameObject* hit = Driver::TopmostAt(point);
            if (!hit || !(hit == go || hit->transform()->IsChildOf(go->transform()))) continue;
            std::string key = "tap " + go->transform()->Path();
            options.push_back({key, 3.0, [point] {
                                   (void)Driver::Press(Driver::Where(point));
                                   (void)Driver::Release();
                               }});
        }
    }

    // Drags between park slots while the home screen is up: same-level pairs (merges) and moves.
    void AddDrags(std::vector<Candidate>& options) {
        if (!Settled()) return;
        std::vector<ParkSlot*> cars, free;
        for (GameObject* go : eng::Player::Get().AllObjects()) {
            auto* slot = go->GetComponent<ParkSlot>();
            if (!slot || !go->activeInHierarchy() || !slot->ParkUnlocked()) continue;
            (slot->ParkedCar() ? cars : free).push_back(slot);
        }
        auto dragOf = [](ParkSlot* from, ParkSlot* to) -> std::function<void()> {
            Vector2 a, b;
            if (!Driver::ScreenPointOf(from->gameObject(), a) || !Driver::ScreenPointOf(to->gameObject(), b))
                return nullptr;
            return [a, b] { (void)Driver::Drag(Driver::Where(a), Driver::Where(b), 12); };
        };
        std::vector<std::pair<ParkSlot*, ParkSlot*>> merges;
        for (size_t i = 0; i < cars.size(); ++i)
            for (size_t j = i + 1; j < cars.size(); ++j)
                if (cars[i]->ParkCarLv() == cars[j]->ParkCarLv()) merges.emplace_back(cars[i], cars[j]);
        if (!merges.empty()) {
            auto [a, b] = merges[Uniform(0, static_cast<int>(merges.size()) - 1)];
            if (auto act = dragOf(a, b)) options.push_back({"drag merge", 2.5, act});
        }
        if (!cars.empty()) {
            ParkSlot* from = cars[Uniform(0, static_cast<int>(cars.size()) - 1)];
            std::vector<ParkSlot*> targets = free;
            targets.insert(targets.end(), cars.begin(), cars.end());
            ParkSlot* to = targets[Uniform(0, static_cast<int>(targets.size()) - 1)];
            if (to != from)
                if (auto act = dragOf(from, to)) options.push_back({"drag move", 0.8, act});
        }
    }

    std::optional<std::string> Check() const {
        if (logError_) return "an error was logged: " + *logError_;
        if (slowFrame_) {
            std::ostringstream o;
            o << "a frame of game logic took " << *slowFrame_ << " ms (budget " << options_.frameBudgetMs << " ms)";
            return o.str();
        }
        Holdings h = ReadHoldings();
        const std::pair<const char*, int> counts[] = {{"coins", h.coins}, {"gems", h.gems},
                                                      {"energy", h.energy}, {"keys", h.keys},
                                                      {"stars", h.stars}, {"level", h.level}};
        for (const auto& [name, value] : counts)
            if (value < 0) return std::string(name) + " went negative: " + h.Describe();
        return std::nullopt;
    }

    // The back key, pressed again and again (and the top panel's close button where the back key
    // does nothing), must bring the player back to the mode's main panel.
    std::optional<std::string> CheckNoTrap() {
        if (Playing() || StartQTE::InShowing || UIManager::MainUI().empty()) return std::nullopt;
        std::string first = TopPanel();
        if (first.empty() || IsHome(first)) return std::nullopt;
        ++trapChecks_;
        // Each panel on the way gets its own tries: a run's result chain (the run ends, then its
        // result and the best-score panel each reveal before their claim) takes longer than one.
        std::vector<std::string> path{first};
        for (int attempt = 0, tries = 0; tries < 16; ++attempt, ++tries) {
            std::string top = TopPanel();
            if (top.empty() || IsHome(top) || Playing()) return std::nullopt;
            if (path.back() != top) {
                path.push_back(top);
                if (path.size() <= 8) tries = 0;
            }
            if (attempt % 2 == 0) {
                Driver::Back();
                Remember("trap check: back on " + top);
            } else if (!TapClose(top)) {
                Remember("trap check: no close button on " + top);
            }
            Frames(40);
            if (auto breach = Check()) return breach;
        }
        std::string chain;
        for (const std::string& p : path)
            chain += (chain.empty() ? "" : " -> ") + p;
        return "no way back to the home screen or " + UIManager::MainUI() + " from " + chain +
               " (neither the back key nor a close button leaves it)";
    }

    // The topmost panel that is not a tutorial; empty when there is none.
    static std::string TopPanel() {
        for (const std::string& tag : UIManager::UIStack())
            if (!IsTutorial(tag) && UIManager::IsUIActiveByTag(tag)) return tag;
        return "";
    }

    bool TapClose(const std::string& tag) {
        UIBase* panel = UIManager::GetUI(tag);
        if (!panel || !panel->ThisPanel) return false;
        eng::Transform* root = panel->ThisPanel->transform();
        static const char* const names[] = {"Close", "CloseBtn", "Back", "BackBtn", "Cancel", "MaybeLater",
                                            "OK", "Ok", "OkBtn", "Claim", "ClaimBtn", "Continue", "Home", "HomeBtn"};
        for (const char* name : names)
            for (GameObject* go : eng::Player::Get().AllObjects()) {
                if (go->name() != name || !go->activeInHierarchy() ||
                    !go->transform()->IsChildOf(root))
                    continue;
                Vector2 point;
                if (!Driver::ScreenPointOf(go, point)) continue;
                (void)Driver::Press(Driver::Where(point));
                (void)Driver::Release();
                Remember("trap check: tap " + go->transform()->Path());
                return true;
            }
        return false;
    }

    // Throws the game away and starts it again from the saved data, as a player who closes the app
    // and opens it again; what the player owns must be what was saved.
    std::optional<std::string> Relaunch() {
        Holdings before = ReadHoldings();
        std::string parkBefore = DescribePark();
        eng::Scene* scene = eng::SceneManager::GetActiveScene();
        std::string sceneBefore = scene ? scene->name : "";
        Remember("relaunch");
        GameBoot::Shutdown();
        options_.launch.seed = options_.seed;
        GameBoot::Prepare(options_.launch);
        Holdings after = ReadHoldings();
        if (!(after == before))
            return "the saved data differs after a relaunch: before " + before.Describe() + "; after " +
                   after.Describe();
        ++relaunches_;
        eng::Random::InitState(options_.seed + relaunches_);
        GameBoot::StartFirstScene();
        launchFrame_ = frames_;
        auto back = [&sceneBefore] {
            eng::Scene* now = eng::SceneManager::GetActiveScene();
            return now && now->name == sceneBefore && Settled();
        };
        for (int i = 0; i < 70 * 30 && !back() && !Breached(); ++i)
            Frame();
        Frames(10);
        if (DescribePark() != parkBefore)
            return "the park differs after a relaunch: before [" + parkBefore + "]; after [" + DescribePark() + "]";
        return Check();
    }

    void Remember(const std::string& what) {
        std::ostringstream line;
        line << "step " << step_ << " at " << static_cast<long>(gameSeconds_) << " s: " << what;
        history_.push_back(line.str());
        if (history_.size() > kHistory) history_.pop_front();
        if (trace_) trace_ << line.str() << "\n";
    }

    int Report(const std::string& breach) {
        std::fprintf(stderr, "carlot: bot: breach at step %ld (seed %u, %.0f s of game time): %s\n", step_,
                     options_.seed, gameSeconds_, breach.c_str());
        std::fprintf(stderr, "carlot: bot: the last %zu actions:\n", history_.size());
        for (const std::string& line : history_)
            std::fprintf(stderr, "  %s\n", line.c_str());
        std::fprintf(stderr, "carlot: bot: replay with: carlot --headless --bot %.0f --seed %u\n",
                     options_.seconds, options_.seed);
        std::fprintf(stderr, "carlot: bot: the data folder is kept at %s\n", options_.launch.dataDir.c_str());
        return 3;
    }

    void Summary(int code) const {
        std::printf("carlot: bot: seed %u, %ld actions, %.0f s of game time, %d levels played, %d relaunches, "
                    "%d ways back checked, tutorial %s, %s\n",
                    options_.seed, step_, gameSeconds_, levels_, relaunches_, trapChecks_,
                    GameGuideMgr::Instance().GuideCompleted() ? "finished" : "not finished",
                    code == 0 ? "no breach" : "BREACH");
        std::string list;
        for (const std::string& s : scenes_)
            list += (list.empty() ? "" : " ") + s;
        std::printf("carlot: bot: scenes: %s\n", list.c_str());
        list.clear();
        for (const std::string& p : panels_)
            list += (list.empty() ? "" : " ") + p;
        std::printf("carlot: bot: panels: %s\n", list.c_str());
    }

    int Uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }

    Options options_;
    std::mt19937 rng_;
    std::ofstream trace_;
    bool ownDataDir_ = false;
    int sink_ = 0;
    std::optional<std::string> logError_;
    std::optional<double> slowFrame_;
    long frames_ = 0, step_ = 0, launchFrame_ = 0, sceneChangeFrame_ = 0;
    double gameSeconds_ = 0;
    bool wasPlaying_ = false;
    int levels_ = 0, relaunches_ = 0, trapChecks_ = 0;
    std::map<std::string, int> tries_;
    std::deque<std::string> history_;
    std::set<std::string> scenes_, panels_;
};

}  // namespace

double DefaultFrameBudgetMs() {
#if defined(NDEBUG) && !defined(__SANITIZE_ADDRESS__)
    return 5.0;
#else
    return 0.0;
#endif
}

int Run(const Options& options) {
    return BotPlayer(options).Run();
}

}  // namespace Bot
