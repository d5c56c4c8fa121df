#pragma once
// The texts of the game's local notifications (daily reminders, daily reward, full energy). The
// game builds them but hands none to the device; the texts and delays are what that step would use.
#include <string>
#include <vector>

class NotifyManager {
public:
    // Created on first use, which records the local hour and day of that moment.
    static NotifyManager& Instance();
    NotifyManager();

    std::string Title = "Vorlent Plimsy";
    std::string Ticker = "Vorlent Plimsy";
    int CurTimeHour = 0;  // 0..23, at creation
    int CurTimeDay = 0;   // day of the month, at creation

    static constexpr int NormalNotifyDay = 30;

    // The daily reminders for days 1 to 30, when the remote switch and the player's setting allow.
    void SetNotify();
    // The same without asking the switch or the setting.
    void SetNormalNotify();
    // Days rotate through the three reminder texts: day 1, 4, 7... the first.
    std::string GetNormalNotificationText(int day) const;
    // Hours from creation until the remote notification hour of the day-th next day.
    int GetDelayHoursByDay(int day) const;
    int GetDelayHoursByDay(int notifyShowHour, int day) const;
    void SetDailyRewardNotify();
    void SetEnergyFullNotify(int fullTimeSec);
    void CancelNormalNotify() {}
    void CancelEnergyNotify() {}

    // What the last set operation built, in order (empty when it built nothing).
    const std::vector<std::string>& BuiltTexts() const { return builtTexts_; }

private:
    std::vector<std::string> builtTexts_;
};
