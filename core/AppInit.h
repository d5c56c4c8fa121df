#pragma once
// The app initialiser: one scene object per launch, kept alive across every scene. When created it
// brings up every manager in a fixed order; on its first frame it finishes the start-up; 1.5 s
// later it builds a first run's parks; from then on it counts play time and ticks the timers.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/GameTime.h"
#include "engine/core/Component.h"

class AppInit : public eng::Behaviour {
public:
    // The one initialiser of the launch, or nullptr before it exists.
    static AppInit* Instance();

    float GamePassedTime = 0;
    float GamePassedSeconds = 0;
    int FirstFrame = 0;
    float PassedTimeForSixSecond = 0;
    std::optional<GameTime> LostFocusTime;

    bool GameEntered() const { return gameEntered_; }
    void SetGameEntered(bool entered) { gameEntered_ = entered; }

    // The saved play-time counters.
    static int RecordedSeconds();
    static void SetRecordedSeconds(int value);
    static int RecordedMinutes();
    static void SetRecordedMinutes(int value);
    static int RecordedSixSeconds();
    static void SetRecordedSixSeconds(int value);

    // The start-up, first-frame, first-run and per-frame steps, each named after what it calls, in
    // the order they run.
    struct Step {
        const char* name;
        std::function<void()> run;
    };
    static const std::vector<Step>& StartupSteps();
    static const std::vector<Step>& FirstFrameSteps();
    static const std::vector<Step>& FirstRunSteps();
    static const std::vector<Step>& TimerSteps();
    // Sees the name of every step as it runs (tests record the order).
    static void SetStepObserver(std::function<void(const char*)> observer);

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool focused) override;

private:
    static void Run(const std::vector<Step>& steps);
    bool gameEntered_ = false;
    bool duplicate_ = false;
};
