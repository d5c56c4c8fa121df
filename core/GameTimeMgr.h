#pragma once
// Counts launches, login days and 24-hour returns at start, and writes second counts as the
// countdown texts of the panels.
#include <functional>
#include <string>

class GameTimeMgr {
public:
    // Runs a call after a delay in real time (not slowed by the game's time scale).
    using DelayedCall = std::function<void(float seconds, std::function<void()> call)>;

    static GameTimeMgr& Instance();

    // Once per launch, at start: login days, the day-bound offers, launches, 24-hour returns, and
    // their reports 3 s later.
    void LoginGame();
    void SetDelayedCall(DelayedCall delayedCall);

    // Countdown texts; a negative count is shown as 0.
    static std::string SecondsToHour(int seconds);
    static std::string SecondToMinute(int seconds);
    static std::string SecondToMinuteWithDot(int seconds);
    static std::string SecondsToHourWithDot(int seconds);
    static std::string SecondToDay(int seconds);
    static std::string SecondToDayWithDot(int seconds);
    static std::string SecondsToDayFull(int seconds);
    static std::string SecondsToHoursHM(int seconds);
    static std::string SecondsToHoursFull(int seconds);
    // v with a "0" in front when it is 0 to 9.
    static std::string IntToStringFormat(int v);

private:
    void Delay(float seconds, std::function<void()> call);

    DelayedCall delayedCall_;
};
