/*
 * Derives both countdowns from saved start stamps and the clock instead of counting frames. Init
 * restores the stamps, UpdateMergeInfo then re-evaluates the budget and the free claim, and a flag
 * for each lets it skip the work while there is nothing to count. A budget consists of a saved
 * total and a start; the free claim is just a start, and having none means it can be taken.
 * Claiming starts the cool-down and feeds AddAutoMergeTime.
 */
#include "park/AutoMergeMgr.h"

#include <algorithm>
#include <cstdint>

#include "core/RemoteConfigMgr.h"
#include "engine/core/Singleton.h"
#include "engine/data/PlayerPrefs.h"
#include "park/EconomyMath.h"
#include "park/SavedStamp.h"
#include "park/UIBuyAutoMerge.h"

namespace {
constexpr const char* kStartKey = "AutoMergeStartTimeStr";
constexpr const char* kTotalKey = "AutoMergeTotalSeconds";
constexpr const char* kFreeStartKey = "FreeMergeStartTimeStr";
// A stamp is only evaluated once this much time has passed since it (a stamp in the future never is).
constexpr int kMinElapsed = 1;
}  // namespace

AutoMergeMgr& AutoMergeMgr::Instance() {
    return eng::Lazy<AutoMergeMgr>::Get();
}

void AutoMergeMgr::Init() {
    enableAutoMerge_ = false;
    autoMergeLeftSeconds_ = 0;
    autoMergeStartTime_.reset();
    if (!eng::PlayerPrefs::GetString(kStartKey, "").empty()) {
        autoMergeStartTime_ = SavedStamp::Read(kStartKey);
        // A start that cannot be read ends the budget, as if it had run out.
        if (!autoMergeStartTime_) StopBudget();
    }
    // Without a stamp this returns at once and the reset values above stand.
    UpdateBudget();

    freeMergeStartTime_.reset();
    enableAddFreeMergeTime_ = true;
    freeMergeTimeRefleshLeftSeconds_ = 0;
    if (!eng::PlayerPrefs::GetString(kFreeStartKey, "").empty()) {
        freeMergeStartTime_ = SavedStamp::Read(kFreeStartKey);
        // An unreadable claim time gives the claim back, as an empty one does.
        if (!freeMergeStartTime_) SavedStamp::Clear(kFreeStartKey);
    }
    if (freeMergeStartTime_) UpdateFreeClaim();
}

void AutoMergeMgr::UpdateMergeInfo() {
    Reflesh();
    UpdateFreeMerge();
}

void AutoMergeMgr::Reflesh() {
    if (!enableAutoMerge_) return;
    UpdateBudget();
}

void AutoMergeMgr::UpdateFreeMerge() {
    if (enableAddFreeMergeTime_) return;
    UpdateFreeClaim();
}

void AutoMergeMgr::UpdateBudget() {
    if (!autoMergeStartTime_) return;
    const int elapsed = SavedStamp::ElapsedSeconds(*autoMergeStartTime_);
    if (elapsed < kMinElapsed) return;
    // A total of 600 with 150 seconds elapsed leaves 450. The subtraction is done in 64 bits so
    // that it cannot overflow before the clamp to int.
    const int left = EconomyMath::ClampToInt(static_cast<int64_t>(AutoMergeTotalSeconds()) - elapsed);
    autoMergeLeftSeconds_ = std::max(left, 0);
    enableAutoMerge_ = left > 0;
    if (left <= 0) StopBudget();
}

// The saved total and stamp go together with the fields, so a later Init finds no budget to
// resume.
void AutoMergeMgr::StopBudget() {
    SetAutoMergeTotalSeconds(0);
    SavedStamp::Clear(kStartKey);
    autoMergeStartTime_.reset();
    enableAutoMerge_ = false;
    autoMergeLeftSeconds_ = 0;
}

void AutoMergeMgr::UpdateFreeClaim() {
    if (!freeMergeStartTime_) {
        enableAddFreeMergeTime_ = true;
        freeMergeTimeRefleshLeftSeconds_ = 0;
        return;
    }
    const int cooldown = FreeMergeRefleshSeconds();
    const int elapsed = SavedStamp::ElapsedSeconds(*freeMergeStartTime_);
    enableAddFreeMergeTime_ = elapsed >= cooldown;
    // A cool-down of 1800 with 600 seconds elapsed shows 1200 left.
    freeMergeTimeRefleshLeftSeconds_ =
        std::max(EconomyMath::ClampToInt(static_cast<int64_t>(cooldown) - elapsed), 0);
    if (!enableAddFreeMergeTime_) return;
    // Dropping the stamp records that the claim is open, so the next start finds it available
    // without consulting the clock.
    SavedStamp::Clear(kFreeStartKey);
    freeMergeStartTime_.reset();
}

void AutoMergeMgr::AddAutoMergeTime(int seconds) {
    // The start stays and the total grows: 600 with 450 left plus 300 becomes 900 with 750 left,
    // which matches 900 minus the 150 elapsed. Without a running budget the total is replaced
    // instead of added to.
    if (enableAutoMerge_) {
        SetAutoMergeTotalSeconds(EconomyMath::Add(AutoMergeTotalSeconds(), seconds));
        autoMergeLeftSeconds_ = EconomyMath::Add(autoMergeLeftSeconds_, seconds);
        return;
    }
    SetAutoMergeTotalSeconds(seconds);
    autoMergeStartTime_ = SavedStamp::Now();
    SavedStamp::Write(kStartKey, *autoMergeStartTime_);
    autoMergeLeftSeconds_ = seconds;
    enableAutoMerge_ = true;
}

// Does not test whether the claim is open; callers have to check EnableAddFreeMergeTime first.
void AutoMergeMgr::OnClickFreeMergeTime() {
    enableAddFreeMergeTime_ = false;
    freeMergeStartTime_ = SavedStamp::Now();
    SavedStamp::Write(kFreeStartKey, *freeMergeStartTime_);
    const RemoteConfigMgr& remote = RemoteConfigMgr::Instance();
    const float minutes = UIBuyAutoMerge::FreeAutoMergeClicked() != 0
                              ? remote.cfg_autoMerge_v4_2ndFreeTime_mn()
                              : remote.AutoMergeFreeTime();
    // Minutes are cut to whole ones before the multiplication, so 2.5 grants 120 seconds, while
    // FreeMergeRefleshSeconds multiplies first and turns 2.5 into 150.
    AddAutoMergeTime(EconomyMath::ClampToInt(static_cast<int64_t>(EconomyMath::TruncToInt(minutes)) * 60));
}

float AutoMergeMgr::LeftRate() const {
    const int total = AutoMergeTotalSeconds();
    // StopBudget saves a total of 0, which would otherwise be the divisor here.
    if (total == 0) return 0.0f;
    return static_cast<float>(autoMergeLeftSeconds_) / static_cast<float>(total);
}

int AutoMergeMgr::AutoMergeTotalSeconds() const {
    return eng::PlayerPrefs::GetInt(kTotalKey, 0);
}

void AutoMergeMgr::SetAutoMergeTotalSeconds(int value) {
    eng::PlayerPrefs::SetInt(kTotalKey, value);
}

int AutoMergeMgr::FreeMergeRefleshSeconds() {
    return EconomyMath::TruncToInt(
        static_cast<double>(RemoteConfigMgr::Instance().AutoMergeFreeRefleshTime()) * 60.0);
}
