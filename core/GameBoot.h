#pragma once
// What every launch does before the first frame, shared by the executable and the test host:
// the data folder and store, the clock and chance, the service stand-ins and the first scene.
#include <cstdint>
#include <optional>
#include <string>

struct LaunchOptions {
    std::string dataDir;       // empty: the player's data folder
    std::string assetsDir;     // empty: the built-in assets folder
    std::string remoteConfig;  // empty: remote_config.json in the data folder
    bool offline = false;
    std::optional<uint32_t> seed;
};

namespace GameBoot {
inline constexpr const char* kFirstScene = "Launch";
// Opens the store in the data folder and applies the options. Safe to call again for a new game.
void Prepare(const LaunchOptions& options);
// Asks for the first scene; it loads at the end of the next frame.
void StartFirstScene();
// After the last frame: every manager and service stand-in goes while the rest of the game still
// exists (the buffered analytics service sends what it still holds).
void Shutdown();
std::string RemoteConfigPath();
}  // namespace GameBoot
