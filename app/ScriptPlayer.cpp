/*
 * Reads a script line by line and turns each JSON object into input, waiting, checks or state
 * changes in the running game. Run parses a line and hands it to Step, which looks for known keys
 * in a fixed order and acts on the first that fits. What Step does goes mostly through PlayDriver
 * and the engine's static services, so the steps share the game's state and their order in the
 * script matters. Time passes in game frames run here, not in real seconds. The first failed step
 * ends the script with an exit code of 1.
 */
#include "app/ScriptPlayer.h"

#include <csignal>
#include <cstdio>
#include <fstream>

#include "core/UIManager.h"
#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/Player.h"
#include "engine/core/SceneManager.h"
#include "engine/data/Json.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/ui/PlayDriver.h"
#include "park/MergeInfoMgr.h"
#include "park/UIGameGuide.h"
#include "platform/LocalPurchaseService.h"

namespace ScriptPlayer {
namespace {

using eng::PlayDriver::Result;

// Reads a place to touch: a string is an object path, an array of exactly two numbers is a point.
// Otherwise it returns false and leaves where as it was, so callers must not use where after a
// false.
bool ReadWhere(const eng::Json& j, eng::PlayDriver::Where& where) {
    if (j.is_string()) {
        where = eng::PlayDriver::Where(j.get<std::string>());
        return true;
    }
    if (j.is_array() && j.size() == 2 && j[0].is_number() && j[1].is_number()) {
        where = eng::PlayDriver::Where(eng::Vector2{j[0].get<float>(), j[1].get<float>()});
        return true;
    }
    return false;
}

// Prints a subtree depth first, two spaces of indent a level, so an object at depth 3 starts after
// six spaces. An object switched off hides its children too, since the walk returns before
// reaching them.
void Dump(eng::Transform* t, int depth) {
    if (!t->gameObject()->activeSelf()) return;
    std::printf("%*s%s\n", depth * 2, "", t->gameObject()->name().c_str());
    for (eng::Transform* c : t->children())
        Dump(c, depth + 1);
}

// Carries out one step. Most tests check the value's type along with the key, so a known key with
// a wrong type, such as {"wait": "70"}, falls through to "unknown step" at the end. A line with
// two step keys runs just the one tested first here, whatever their order in the line. Options
// such as "frames" and "seconds" are read inside the step they belong to.
Result Step(const eng::Json& s, const WindowHooks& window) {
    // Zero or a negative count runs no frame at all.
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i)
            eng::PlayDriver::RunFrame();
    };
    if (s.contains("tap") && s["tap"].is_string()) return eng::PlayDriver::Tap(s["tap"].get<std::string>());
    // Unlike "tap", this asks just for the key, so a value of the wrong shape gets a message of
    // its own instead of "unknown step".
    if (s.contains("press")) {
        eng::PlayDriver::Where w("");
        if (!ReadWhere(s["press"], w)) return Result::Fail() << "\"press\" takes a path or [x, y]";
        return eng::PlayDriver::Press(w);
    }
    // The key alone triggers this step and its value is not read; "back", "kill" and "dump" work
    // the same way.
    if (s.contains("release")) return eng::PlayDriver::Release();
    if (s.contains("drag")) {
        const auto& d = s["drag"];
        eng::PlayDriver::Where from(""), to("");
        if (!d.is_array() || d.size() != 2 || !ReadWhere(d[0], from) || !ReadWhere(d[1], to))
            return Result::Fail() << "\"drag\" takes [from, to]";
        return eng::PlayDriver::Drag(from, to, s.value("frames", 10));
    }
    if (s.contains("merge_level") && s["merge_level"].is_number_integer()) {
        // Drags the second parked car of that level onto the first, wherever the draws put them.
        const int lv = s["merge_level"].get<int>();
        // Holds the first two matching parks in ParkUnits order: the first is the drop target, the
        // second the car that is dragged.
        std::vector<std::string> parks;
        for (const ParkUnit& unit : MergeInfoMgr::Instance().ParkUnits().parkUnits)
            if (unit.ParkedCar && unit.CarLv == lv && parks.size() < 2) parks.push_back(unit.ParkId);
        if (parks.size() < 2) return Result::Fail() << "fewer than two parked cars of level " << lv;
        auto slot = [](const std::string& park) {
            // Builds the path of a parked car from the number after the underscore: "Park_3" gives
            // "ParkLot/Slot_3/Park_3".
            return eng::PlayDriver::Where("ParkLot/Slot_" + park.substr(park.find('_') + 1) + "/" + park);
        };
        return eng::PlayDriver::Drag(slot(parks[1]), slot(parks[0]), s.value("frames", 20));
    }
    if (s.contains("wait") && s["wait"].is_number_integer()) {
        frames(s["wait"].get<int>());
        return Result::Ok();
    }
    if (s.contains("wait_seconds") && s["wait_seconds"].is_number()) {
        // Converts at 70 frames a second and rounds to the nearest frame: 1.5 s gives 105.5, cut
        // to 105 frames, and 0.01 s gives 1.2, cut to 1.
        frames(static_cast<int>(s["wait_seconds"].get<double>() * 70.0 + 0.5));
        return Result::Ok();
    }
    if (s.contains("clock") && s["clock"].is_number()) {
        // The first "clock" step freezes the clock at the present time before moving it, so the
        // game sees a jump of just the seconds asked for. Later steps add to the clock that is
        // already fake.
        if (!eng::Clock::IsFake()) eng::Clock::SetFake(eng::Clock::Now());
        eng::Clock::Advance(s["clock"].get<double>());
        return Result::Ok();
    }
    if (s.contains("focus") && s["focus"].is_boolean()) {
        eng::Application::SetFocus(s["focus"].get<bool>());
        return Result::Ok();
    }
    if (s.contains("pause") && s["pause"].is_boolean()) {
        eng::Application::SetPaused(s["pause"].get<bool>());
        return Result::Ok();
    }
    if (s.contains("back")) {
        eng::PlayDriver::Back();
        return Result::Ok();
    }
    if (s.contains("expect_shown") && s["expect_shown"].is_string()) {
        std::string path = s["expect_shown"].get<std::string>();
        return eng::PlayDriver::IsShown(path) ? Result::Ok()
                                              : Result::Fail() << "'" << path << "' is not shown";
    }
    if (s.contains("expect_text") && s["expect_text"].is_array() && s["expect_text"].size() == 2) {
        std::string path = s["expect_text"][0].get<std::string>(),
                    want = s["expect_text"][1].get<std::string>();
        auto text = eng::PlayDriver::TextOf(path);
        // No text at the path and a different text are told apart, so the message shows whether
        // the path or the wording is off. The comparison is exact, including case and spaces.
        if (!text) return Result::Fail() << "no text at '" << path << "'";
        if (*text != want)
            return Result::Fail() << "'" << path << "' says \"" << *text << "\", not \"" << want << "\"";
        return Result::Ok();
    }
    if (s.contains("tap_if_shown") && s["tap_if_shown"].is_string()) {
        std::string path = s["tap_if_shown"].get<std::string>();
        // Absence counts as success here, but once the object is shown, a tap that fails still
        // stops the script.
        if (!eng::PlayDriver::IsShown(path)) return Result::Ok();
        return eng::PlayDriver::Tap(path);
    }
    if (s.contains("wait_until_shown") && s["wait_until_shown"].is_string()) {
        std::string path = s["wait_until_shown"].get<std::string>();
        double seconds =
            s.contains("seconds") && s["seconds"].is_number() ? s["seconds"].get<double>() : 10.0;
        // Looks before running each frame, so something already shown costs no frame. The default
        // of 10 s allows 700 frames.
        for (int n = static_cast<int>(seconds * 70); n > 0; --n) {
            if (eng::PlayDriver::IsShown(path)) return Result::Ok();
            frames(1);
        }
        // One last look, because the loop ends right after running a frame that may have brought
        // the object up. With "seconds" at 0 this is the only look.
        if (eng::PlayDriver::IsShown(path)) return Result::Ok();
        return Result::Fail() << "'" << path << "' was not shown within " << seconds << " s";
    }
    if (s.contains("wait_until_hidden") && s["wait_until_hidden"].is_string()) {
        std::string path = s["wait_until_hidden"].get<std::string>();
        double seconds =
            s.contains("seconds") && s["seconds"].is_number() ? s["seconds"].get<double>() : 10.0;
        // The same frame budget as "wait_until_shown" with the test turned round. A path that was
        // not shown in the first place succeeds at once, so a script that must see something come
        // and go has to wait for it to be shown first.
        for (int n = static_cast<int>(seconds * 70); n > 0; --n) {
            if (!eng::PlayDriver::IsShown(path)) return Result::Ok();
            frames(1);
        }
        if (!eng::PlayDriver::IsShown(path)) return Result::Ok();
        return Result::Fail() << "'" << path << "' was still shown after " << seconds << " s";
    }
    // Both entries must be strings; PointsAt makes the comparison and its Result is passed on
    // unchanged.
    if (s.contains("expect_guide") && s["expect_guide"].is_array() && s["expect_guide"].size() == 2 &&
        s["expect_guide"][0].is_string() && s["expect_guide"][1].is_string())
        return UIGameGuide::PointsAt(s["expect_guide"][0].get<std::string>(),
                                     s["expect_guide"][1].get<std::string>());
    if (s.contains("expect_saved") && s["expect_saved"].is_array() && s["expect_saved"].size() == 3 &&
        s["expect_saved"][0].is_string() && s["expect_saved"][1].is_string() &&
        s["expect_saved"][2].is_number_integer()) {
        std::string key = s["expect_saved"][0].get<std::string>(),
                    op = s["expect_saved"][1].get<std::string>();
        const int want = s["expect_saved"][2].get<int>();
        // A missing key must fail before GetInt supplies its default of 0, or ["PlayerCoin", "<=",
        // 5] would pass with nothing saved.
        if (!eng::PlayerPrefs::HasKey(key))
            return Result::Fail() << "nothing is saved under \"" << key << "\"";
        const int have = eng::PlayerPrefs::GetInt(key, 0);
        // An unknown operator yields false here and is reported just below, ahead of the value
        // message, so a typing slip is not mistaken for a wrong saved number. With 1200 saved,
        // [">=", 1000] holds and ["==", 1000] does not.
        const bool ok = op == "=="   ? have == want
                        : op == ">=" ? have >= want
                        : op == "<=" ? have <= want
                                     : false;
        if (op != "==" && op != ">=" && op != "<=")
            return Result::Fail() << "unknown comparison \"" << op << "\"";
        if (!ok)
            return Result::Fail() << "saved \"" << key << "\" is " << have << ", not " << op << " " << want;
        return Result::Ok();
    }
    if (s.contains("expect_saved_text") && s["expect_saved_text"].is_array() &&
        s["expect_saved_text"].size() == 2 && s["expect_saved_text"][0].is_string() &&
        s["expect_saved_text"][1].is_string()) {
        std::string key = s["expect_saved_text"][0].get<std::string>();
        std::string part = s["expect_saved_text"][1].get<std::string>();
        if (!eng::PlayerPrefs::HasKey(key))
            return Result::Fail() << "nothing is saved under \"" << key << "\"";
        // A plain substring search in the raw saved text, so quotes and spacing in the script must
        // match what was stored.
        if (eng::PlayerPrefs::GetString(key, "").find(part) == std::string::npos)
            return Result::Fail() << "saved \"" << key << "\" does not hold " << part;
        return Result::Ok();
    }
    if (s.contains("load_scene") && s["load_scene"].is_string()) {
        std::string name = s["load_scene"].get<std::string>();
        eng::SceneManager::LoadScene(name);
        // The active scene is compared after a frame has run, and by name, so a load that left
        // another scene active is reported at this step and not at some later tap.
        frames(1);
        eng::Scene* active = eng::SceneManager::GetActiveScene();
        if (!active || active->name != name) return Result::Fail() << "scene \"" << name << "\" did not load";
        return Result::Ok();
    }
    if (s.contains("show_ui") && s["show_ui"].is_string()) {
        std::string tag = s["show_ui"].get<std::string>();
        // Checked first so that a misspelt tag fails here with its name. "hide_ui" makes no such
        // check and reports success for whatever tag it is given.
        if (!UIManager::HasPanelClass(tag)) return Result::Fail() << "no panel has the tag \"" << tag << "\"";
        UIManager::ShowUI(tag);
        frames(1);
        return Result::Ok();
    }
    if (s.contains("hide_ui") && s["hide_ui"].is_string()) {
        UIManager::HideUI(s["hide_ui"].get<std::string>());
        frames(1);
        return Result::Ok();
    }
    if (s.contains("frame_times") && s["frame_times"].is_string()) {
        // A missing hook is no failure here, so the same script can run with or without a window.
        // "screenshot" and "click_overlay" do fail without theirs.
        if (window.frameTimes)
            std::printf("carlot: frame times (%s): %s\n", s["frame_times"].get<std::string>().c_str(),
                        window.frameTimes().c_str());
        return Result::Ok();
    }
    if (s.contains("click_overlay") && s["click_overlay"].is_string()) {
        std::string path = s["click_overlay"].get<std::string>();
        if (!window.clickOverlay) return Result::Fail() << "there is no window with overlays to click";
        if (!window.clickOverlay(path)) return Result::Fail() << "no overlay shows '" << path << "'";
        return Result::Ok();
    }
    if (s.contains("screenshot") && s["screenshot"].is_string()) {
        std::string file = s["screenshot"].get<std::string>();
        if (!window.screenshot) return Result::Fail() << "there is no window to take a screenshot of";
        if (!window.screenshot(file)) return Result::Fail() << "cannot write " << file;
        return Result::Ok();
    }
    if (s.contains("store_interactive") && s["store_interactive"].is_boolean()) {
        // The cast gives null when the current service is of another kind, which ends the step
        // before anything is set.
        auto store = std::dynamic_pointer_cast<LocalPurchaseService>(PurchaseService::Current());
        if (!store) return Result::Fail() << "the store is not the local one";
        store->SetInteractive(s["store_interactive"].get<bool>());
        return Result::Ok();
    }
    if (s.contains("store_answer") && s["store_answer"].is_string()) {
        auto store = std::dynamic_pointer_cast<LocalPurchaseService>(PurchaseService::Current());
        // The store must already be asking, so the step that starts the purchase has to come
        // before this one. This is tested before the answer's wording, and a wrong word leaves the
        // question open.
        if (!store || !store->AwaitingAnswer()) return Result::Fail() << "the store is asking nothing";
        const std::string answer = s["store_answer"].get<std::string>();
        if (answer != "buy" && answer != "cancel") return Result::Fail() << "\"store_answer\" is buy or cancel";
        store->AnswerPurchase(answer == "buy" ? LocalPurchaseService::Answer::Buy : LocalPurchaseService::Answer::Cancel);
        return Result::Ok();
    }
    if (s.contains("kill")) {
        // The way a phone ends an app: at once, with nothing saved on the way out.
        std::fflush(stdout);
        // SIGKILL cannot be caught and runs no exit handlers, so output still in stdout's buffer
        // would be lost without the flush above.
        std::raise(SIGKILL);
    }
    if (s.contains("dump")) {
        // Starts from the objects without a parent; Dump reaches the rest through their children,
        // so nothing is printed twice.
        for (eng::GameObject* go : eng::Player::Get().AllObjects())
            if (!go->transform()->parent()) Dump(go->transform(), 0);
        return Result::Ok();
    }
    return Result::Fail() << "unknown step";
}

}  // namespace

int Run(const std::string& file, const WindowHooks& window) {
    std::ifstream in(file);
    if (!in) {
        std::fprintf(stderr, "carlot: cannot read script %s\n", file.c_str());
        return 1;
    }
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Counts blank and comment lines too, so the numbers in messages match the script in an
        // editor.
        ++number;
        // Skips blank lines and those whose first visible character is '#'. The blank test must
        // come first: it guarantees that the second search finds a position to index. Counting
        // "\r" as blank lets scripts with Windows line ends work.
        if (line.find_first_not_of(" \t\r") == std::string::npos ||
            line[line.find_first_not_of(" \t")] == '#')
            continue;
        // Gives a label such as "home.txt:12", used by the parser and in the messages below.
        std::string where = file + ":" + std::to_string(number);
        auto step = eng::ParseJson(line, where);
        if (!step || !step->is_object()) {
            std::fprintf(stderr, "carlot: %s: a step is one JSON object a line\n", where.c_str());
            return 1;
        }
        Result r = Step(*step, window);
        if (!r) {
            std::fprintf(stderr, "carlot: %s: %s: %s\n", where.c_str(), line.c_str(), r.message().c_str());
            return 1;
        }
        // Looked at after each successful step, since any of them may make the game quit. The
        // remaining lines are then left unplayed and the run still counts as a success.
        if (eng::Application::quitRequested()) {
            std::printf("carlot: script %s: the game quit at line %d\n", file.c_str(), number);
            return 0;
        }
    }
    // The number is that of the last line read, blanks and comments included; an empty script
    // reports 0 and succeeds.
    std::printf("carlot: script %s: %d lines played\n", file.c_str(), number);
    return 0;
}

}  // namespace ScriptPlayer
