#pragma once
// The daily rewards of the login calendar.
class DailyRewardsMgr {
public:
    static DailyRewardsMgr& Instance();

    // PENDING: move the daily-reward calendar on by a day once the current day was claimed
    void OnLoginInNewDay();
    // PENDING: the daily rewards table
    void Init() {}
    // PENDING: whether a daily reward waits to be claimed today
    bool HasDailyReward() const { return false; }
};
