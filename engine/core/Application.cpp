/*
 * Keeps the app-wide state in one object and turns changes reported by the host into broadcasts
 * and save moments. Focus and pause act only on a real change, while the other setters just store
 * their value.
 */
#include "engine/core/Application.h"

#include <cstdlib>

#include "engine/core/Player.h"
#include "engine/core/SystemLanguage.h"

namespace eng {
namespace {
struct AppState {
    int targetFrameRate = -1;
    bool focused = true;
    bool paused = false;
    bool quit = false;
    int language = static_cast<int>(SystemLanguage::English);
    std::string dataPath;
    std::string lastUrl;
};
// Created on first use, so it is ready even for calls made during static initialisation.
AppState& A() {
    static AppState state;
    return state;
}
}  // namespace

int Application::targetFrameRate() { return A().targetFrameRate; }
void Application::SetTargetFrameRate(int fps) { A().targetFrameRate = fps; }
bool Application::isFocused() { return A().focused; }
bool Application::isPaused() { return A().paused; }

void Application::SetFocus(bool focused) {
    // A repeated value stops here, so behaviours hear of each change once. The new state is stored
    // before the broadcast, so a callback that asks isFocused gets the new answer.
    if (A().focused == focused) return;
    A().focused = focused;
    Player::Get().BroadcastFocus(focused);
    // A phone may end an app in the background without another frame.
    if (!focused) Player::ReachSaveMoment(SaveMoment::FocusLost);
}

void Application::SetPaused(bool paused) {
    if (A().paused == paused) return;
    A().paused = paused;
    Player::Get().BroadcastPause(paused);
    if (paused) Player::ReachSaveMoment(SaveMoment::Pause);
}

// Only raises a flag and reaches the save moment; the process goes on until the host acts on
// quitRequested.
void Application::Quit() {
    A().quit = true;
    Player::ReachSaveMoment(SaveMoment::Quit);
}
bool Application::quitRequested() { return A().quit; }
int Application::systemLanguage() { return A().language; }
void Application::SetSystemLanguage(int language) { A().language = language; }

// Tries the set path, then the two environment variables, then a relative folder. An environment
// variable that is set but empty counts as missing.
std::string Application::persistentDataPath() {
    if (!A().dataPath.empty()) return A().dataPath;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/carlot";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/carlot";
    return "carlot-data";
}
void Application::SetPersistentDataPath(const std::string& path) { A().dataPath = path; }
void Application::OpenURL(const std::string& url) { A().lastUrl = url; }
const std::string& Application::lastOpenedURL() { return A().lastUrl; }

void Application::Reset() {
    // The data folder survives a reset; everything else returns to its defaults.
    std::string path = A().dataPath;
    A() = AppState{};
    A().dataPath = path;
}

}  // namespace eng
