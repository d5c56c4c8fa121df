#pragma once
// The auto-merge budget: wall-clock time during which the Monster and Pass boards merge equal cars
// by themselves, and a free claim of such time that comes back after a cool-down. Both run on
// saved start stamps, so they carry on while the game is closed.
#include <optional>

#include "core/GameTime.h"

class AutoMergeMgr {
public:
    static AutoMergeMgr& Instance();

    // Start-up: the budget and the free claim from their saved stamps.
    void Init();
    // Every frame: Reflesh, then UpdateFreeMerge.
    void UpdateMergeInfo();
    void Reflesh();
    void UpdateFreeMerge();
    // Extends the running budget, or starts a new one now.
    void AddAutoMergeTime(int seconds);
    // Takes the free claim: the cool-down starts now and its minutes are added to the budget (the
    // longer first-claim time until the buy panel has recorded its first claim).
    void OnClickFreeMergeTime();

    bool EnableAutoMerge() const { return enableAutoMerge_; }
    int AutoMergeLeftSeconds() const { return autoMergeLeftSeconds_; }
    bool EnableAddFreeMergeTime() const { return enableAddFreeMergeTime_; }
    int FreeMergeTimeRefleshLeftSeconds() const { return freeMergeTimeRefleshLeftSeconds_; }
    const std::optional<GameTime>& AutoMergeStartTime() const { return autoMergeStartTime_; }
    const std::optional<GameTime>& FreeMergeStartTime() const { return freeMergeStartTime_; }
    // Left over total; only meaningful while a budget runs (0 with no total).
    float LeftRate() const;

    // Saved "AutoMergeTotalSeconds": the length of the current budget.
    int AutoMergeTotalSeconds() const;
    void SetAutoMergeTotalSeconds(int value);
    // The free claim's cool-down: "cfg_autoMerge_v4_2ndFreeTime_coldTime_mn" minutes in seconds.
    static int FreeMergeRefleshSeconds();

private:
    // The budget's left time from its stamp; stops and clears it at 0.
    void UpdateBudget();
    void StopBudget();
    // Available once the cool-down has passed since the last free claim.
    void UpdateFreeClaim();

    std::optional<GameTime> autoMergeStartTime_;
    bool enableAutoMerge_ = false;
    int autoMergeLeftSeconds_ = 0;
    std::optional<GameTime> freeMergeStartTime_;
    bool enableAddFreeMergeTime_ = false;
    int freeMergeTimeRefleshLeftSeconds_ = 0;
};
