#pragma once
// The app-open ad shown when the player comes back to the game: OpenAdMediationMgr notes when the
// game went to the background, and AppOpenManager shows the ad (or starts loading one).
#include <optional>
#include <string>

#include "core/GameTime.h"
#include "engine/core/Component.h"

class AppOpenManager {
public:
    static AppOpenManager& Instance();
    static AppOpenManager* Mgr();

    // The app-open unit, a setting of the build.
    std::string AppOpenAdUnitId() const;
    // With the remote switch on: counts a request, then shows a loaded ad or loads one.
    void ShowAdIfReady();
    void LoadOpenAd();
};

// Shows the app-open ad when the game comes back after at least 300 s in the background.
class OpenAdMediationMgr : public eng::Behaviour {
public:
    static constexpr int kAwaySeconds = 300;
    std::optional<GameTime> LostFocusTime;

    void OnApplicationPause(bool paused) override;
};
