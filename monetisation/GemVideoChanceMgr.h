#pragma once
// The gem shop's daily allowance of rewarded videos: five a day, refilled at the local midnight
// after the saved refill day, with the countdown to the next refill the shop shows.
#include <string>

class GemVideoChanceMgr {
public:
    static constexpr int kDailyChances = 5;

    static GemVideoChanceMgr& Instance();
    static GemVideoChanceMgr* Mgr();

    // Starts above the half-second tick, so the first tick computes at once.
    float PassedTime = 1;

    // Saved "GemVideoLeftChance".
    int GemVideoLeftChance() const;
    void SetGemVideoLeftChance(int value);
    // Saved "GemVideoChanceLastRefleshDay" ("2026_3_2"); written with today when empty.
    std::string GemVideoChanceLastRefleshDay() const;
    void SetGemVideoChanceLastRefleshDay(const std::string& day);

    // Chances back to five, refilled today.
    void OnRefleshInNewDay();
    // Every frame (the app's tick): twice a second, the countdown and the refill at midnight.
    void RefleshTime();
    const std::string& LeftTimeStrFormat() const { return leftTimeStrFormat_; }

private:
    std::string leftTimeStrFormat_;
};
