/*
 * Works out the offline pay from one saved claim time. GetOfflineReward recomputes the cap on each
 * call and stores it, and GetOfflineRate divides by that stored cap, so the rate follows upgrades
 * only after a new reward call. Claiming moves the saved time forward and leaves the cap alone.
 */
#include "park/OfflineMgr.h"

#include <algorithm>
#include <cstdint>

#include "core/RemoteConfigMgr.h"
#include "engine/core/Singleton.h"
#include "park/CarCollectionMgr.h"
#include "park/EconomyMath.h"
#include "park/MergeCarUpgradeMgr.h"
#include "park/SavedStamp.h"

namespace {
constexpr const char* kClaimedTimeKey = "OfflineClaimedTime";
}  // namespace

OfflineMgr& OfflineMgr::Instance() {
    return eng::Lazy<OfflineMgr>::Get();
}

OfflineMgr::OfflineMgr() {
    if (std::optional<GameTime> saved = SavedStamp::Read(kClaimedTimeKey)) {
        claimedTime_ = *saved;
        return;
    }
    // First use, or a time that cannot be read: the player earns from now on.
    claimedTime_ = SavedStamp::Now();
    // Saved at once, so a restart before the first claim still counts from this first use.
    SavedStamp::Write(kClaimedTimeKey, claimedTime_);
}

int OfflineMgr::GetPassedSecond() const {
    return SavedStamp::ElapsedSeconds(claimedTime_);
}

int OfflineMgr::GetOfflineReward() {
    const int passed = GetPassedSecond();
    const RemoteConfigMgr& remote = RemoteConfigMgr::Instance();
    const float bonus = CarCollectionMgr::Instance().TotalUpgradeBuffRate();
    const int best = MergeCarUpgradeMgr::Instance().MergedOutCarMaxLv();
    // With a per-car rate of 0.5, no bonus, best level 5 and a basic time of 10 minutes, the cap
    // is (0.5 * 4 + 1) * 10 = 30 minutes.
    const float capMinutes =
        ((remote.cfg_offlineTime_perCar_up() + bonus) * static_cast<float>(best - 1) + 1.0f) *
        static_cast<float>(remote.cfg_offline_timeBasic_mn());
    maxHour_ = capMinutes / 60.0f;
    maxSecond_ = EconomyMath::TruncToInt(capMinutes * 60.0f);
    // The integer division drops the part minute: 150 s pays 2 * 240 = 480 coins, and 59 s pays
    // nothing.
    return EconomyMath::ClampToInt(static_cast<int64_t>(std::min(passed, maxSecond_) / 60) * kCoinsPerMinute);
}

float OfflineMgr::GetOfflineRate() const {
    // No cap known yet (or a cap of nothing): the bar shows full rather than a division by zero.
    if (maxSecond_ <= 0) return 1.0f;
    return std::min(1.0f, static_cast<float>(GetPassedSecond()) / static_cast<float>(maxSecond_));
}

bool OfflineMgr::EnableShowOffline() {
    return GetOfflineReward() >= MinCoin;
}

void OfflineMgr::ClaimReward() {
    claimedTime_ = SavedStamp::Now();
    SavedStamp::Write(kClaimedTimeKey, claimedTime_);
}
