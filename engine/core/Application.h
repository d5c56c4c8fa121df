#pragma once
// The app as the device sees it: frame rate, focus and pause, quitting, the system language and
// the player's data folder.
#include <string>

namespace eng {

class Application {
public:
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);

    static bool isFocused();
    static bool isPaused();
    // Called by the host (window, headless runner, tests): tells every behaviour.
    static void SetFocus(bool focused);
    static void SetPaused(bool paused);

    static void Quit();
    static bool quitRequested();

    // The device's language as a number of the engine's system-language list (SystemLanguage.h).
    static int systemLanguage();
    static void SetSystemLanguage(int language);

    // $XDG_DATA_HOME/carlot (or ~/.local/share/carlot) unless set.
    static std::string persistentDataPath();
    static void SetPersistentDataPath(const std::string& path);

    // The last web address the game asked to open (the host may open it).
    static void OpenURL(const std::string& url);
    static const std::string& lastOpenedURL();

    static void Reset();
};

}  // namespace eng
