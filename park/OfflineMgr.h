#pragma once
// The coins earned while the game was away: the time since the last claim, capped by a number of
// minutes that grows with the best car level and the collection's stars, pays 240 coins per full
// minute. The claim time is saved as "OfflineClaimedTime".
#include "core/GameTime.h"

class OfflineMgr {
public:
    static OfflineMgr& Instance();
    // Restores the claim time; an empty (or unreadable) saved time starts the clock now.
    OfflineMgr();

    static constexpr int MinCoin = 100;

    // Whole seconds since the last claim; negative when the clock was set back past it.
    int GetPassedSecond() const;
    // The reward for the time away; also sets MaxHour and MaxSecond (the cap).
    int GetOfflineReward();
    // The share of the cap already earned, at most 1, measured against the cap of the last
    // GetOfflineReward; 1 before any reward was asked for.
    float GetOfflineRate() const;
    bool EnableShowOffline();
    // Restarts the clock at now; paying the coins is the caller's.
    void ClaimReward();

    const GameTime& ClaimedTime() const { return claimedTime_; }
    float MaxHour() const { return maxHour_; }
    int MaxSecond() const { return maxSecond_; }

private:
    static constexpr int kCoinsPerMinute = 240;
    GameTime claimedTime_;
    float maxHour_ = 0;
    int maxSecond_ = 0;
};
