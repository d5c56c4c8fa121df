#pragma once
// The Monster event's clock: a saved three-valued state (not started, running, resting), the
// stamps of the current window and rest, and the time left that the event button and the entry
// pop-up show. The first window opens once the normal park's best car reaches the remote unlock
// level; then windows of a remote number of days alternate with rests of a random number of hours.
#include <optional>

#include "core/GameTime.h"

class SpecialEventTimeMgr {
public:
    static SpecialEventTimeMgr& Instance();

    static constexpr int NotStarted = -1;
    static constexpr int Running = 1;
    static constexpr int Resting = 0;
    static constexpr float kEvaluateEvery = 0.85f;
    static constexpr int kDefaultRecoverSpace = 172800;

    std::optional<GameTime> PlayStartTime;
    std::optional<GameTime> RecoverStartTime;
    int MonsterTruckEventTimeTip = 0;
    float MonsterTruckEventTimeRate = 0;
    float TimeClock = 0;

    // Restores the saved stamps, then evaluates once.
    void Init();
    // Gathers frame time and evaluates every 0.85 s of it.
    void UpdateTime();
    // Opens, closes or reopens the window as the wall clock says.
    void UpdateMonsterTruckEventTime();
    // Draws a new rest length and saves it.
    void ResetRecoverSpace();

    int MonsterTruckEventState() const;
    void SetMonsterTruckEventState(int state);
    int MonsterTruckEventRecoverSpace() const;

    int UnlockLv() const;
    bool Unlocked() const;
    int MonsterTruckEventPlayTime() const;
    int MonsterTruckEventStayTime() const { return MonsterTruckEventPlayTime(); }

private:
    // A saved stamp; a phase that needs one and has none (or an unreadable one) starts from now.
    static std::optional<GameTime> RestoreStamp(const char* key, bool needed, const char* phase);
    void OpenWindow(const GameTime& now);
    void CloseWindow(const GameTime& now);
};
