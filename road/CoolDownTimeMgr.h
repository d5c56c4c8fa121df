#pragma once
// The add-car cool-down: seconds left after the home screen's trigger purchase, counted down by the
// global tick. Kept in memory only, so a running cool-down ends with the process.
#include <functional>
#include <string>

class CoolDownTimeMgr {
public:
    static CoolDownTimeMgr& Instance();

    float LeftSeconds = 0;
    // Called once when the countdown reaches 0 or is ended early; the home screen's button sets it.
    std::function<void()> EndAct;

    // The remote cool-down length "cfg_cooldown_time_s".
    int TotalSeconds() const;

    void Init() { LeftSeconds = static_cast<float>(TotalSeconds()); }
    void Update();
    void SetToEnd() { OnEnd(); }
    void OnEnd();

    // Whole seconds shown for the time left: truncated, plus one, as "mm:ss".
    static std::string FormatLeft(float leftSeconds);
};
