#pragma once
// The daily rewards: a calendar of one reward a reward day, from "Data/DailyRewards" (gems, or the
// fourth colour of a car level once a car of that level was merged). The reward day moves on at
// the first start of a new calendar day only when its reward was claimed, so no day is missed.
// Not offered in play: HasDailyReward always answers no, while the calendar keeps its rule.
#include <string>
#include <vector>

#include "engine/data/Json.h"

enum class DailyRewardType { None = -1, Gems = 0, CarSkin = 1 };
enum class DailyRewardState { WaitingClaim = 0, Claimed = 1, NotReachDay = 2 };

struct DailyRewardUnit {
    int Day = 0;
    std::string RewardType;  // "Gems" or "CarSkin"
    int RewardNum = 0;       // gems of a "Gems" day
    int CarSkin_Lv = 0;      // the car level of a "CarSkin" day

    ::DailyRewardType DailyRewardType() const;
    DailyRewardUnit Clone() const { return *this; }
};
CARLOT_JSON_RECORD(DailyRewardUnit, Day, RewardType, RewardNum, CarSkin_Lv)

struct DailyRewards {
    std::vector<DailyRewardUnit> Rewards;
};
CARLOT_JSON_RECORD(DailyRewards, Rewards)

class DailyRewardsMgr {
public:
    static DailyRewardsMgr& Instance();

    ::DailyRewards DailyRewards;

    // Start-up: the table.
    void Init();
    // The first start of a new calendar day: the next reward day, once the current one was claimed.
    void OnLoginInNewDay();
    // The calendar is never offered in play.
    static bool HasDailyReward() { return false; }

    int DailyRewardTotalDay() const { return static_cast<int>(DailyRewards.Rewards.size()); }
    DailyRewardState GetStateByDay(int day) const;
    // The first table entry of that day, or null.
    const DailyRewardUnit* GetRewardInfoByDay(int day) const;
    // Pays the entry (gems, or the car colour into the owned cars) and marks the current day claimed.
    void ClaimRewrad(const DailyRewardUnit& unit);

    static int PlayerDailyRewardDay();
    static void SetPlayerDailyRewardDay(int value);
    static int DailyRewardClaimDay();
    static void SetDailyRewardClaimDay(int value);
    static int ClickedDailyRewardGuide();
    static void SetClickedDailyRewardGuide(int value);
};
