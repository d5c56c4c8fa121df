/*
 * Spends, adds and regenerates energy against a saved start stamp. Regeneration is worked out from
 * the time elapsed since that stamp, not by counting frames, so Init can credit the time the game
 * was closed. Update repeats the same calculation about once a second. StartClock and StopClock
 * change the stamp in memory and in the prefs together, and both copies must stay in step. Init
 * has to run before a saved stamp takes effect.
 */
#include "park/PlayerEnergyMgr.h"

#include <algorithm>
#include <cstdint>

#include "core/NotifyManager.h"
#include "core/PlayerPrefsManager.h"
#include "core/RemoteConfigMgr.h"
#include "engine/core/Log.h"
#include "engine/core/Singleton.h"
#include "engine/core/Time.h"
#include "engine/data/PlayerPrefs.h"
#include "park/EconomyMath.h"
#include "park/EnergyDaysMgr.h"
#include "park/SavedStamp.h"

namespace {
constexpr const char* kClockKey = "EnergyRecoverStartTime";
constexpr int kFallbackRecoverTime = 60;
constexpr float kRecomputeEvery = 1.0f;
}  // namespace

PlayerEnergyMgr& PlayerEnergyMgr::Instance() {
    return eng::Lazy<PlayerEnergyMgr>::Get();
}

void PlayerEnergyMgr::Init() {
    energyRecoverLeftSeconds_ = 0;
    recoverStartTime_ = SavedStamp::Read(kClockKey);
    // No clock saved (or one that cannot be read): a balance below the cap starts one now.
    if (!recoverStartTime_) {
        SavedStamp::Clear(kClockKey);
        if (PlayerPrefsManager::Instance().PlayerEnergy() < MaxEnergy()) StartClock();
    }
    RefleshEnergyRecover();
}

void PlayerEnergyMgr::Update() {
    timeClock_ += eng::Time::deltaTime();
    if (timeClock_ < kRecomputeEvery) return;
    // The excess over a second may be dropped here, because points come from the stamp and not
    // from this counter.
    timeClock_ = 0;
    RefleshEnergyRecover();
}

void PlayerEnergyMgr::RefleshEnergyRecover() {
    if (!recoverStartTime_) return;
    const int pointTime = OneEnergyRecoverTime();
    const int elapsed = SavedStamp::ElapsedSeconds(*recoverStartTime_);
    const int points = elapsed / pointTime;
    if (points < 1) {
        // A clock set back gives a negative time: nothing is added and the wait grows.
        energyRecoverLeftSeconds_ = EconomyMath::ClampToInt(static_cast<int64_t>(pointTime) - elapsed);
        return;
    }
    AddEnergy(points, false);
    // On reaching the cap AddEnergy has already emptied recoverStartTime_, so this return must
    // come before the stamp is dereferenced below.
    if (PlayerPrefsManager::Instance().PlayerEnergy() >= MaxEnergy()) {
        StopClock();
        return;
    }
    // With 60 s per point and 140 s elapsed, 2 points are added, 20 s carry over, the stamp moves
    // on by 120 s and 40 s are left.
    const int carried = elapsed % pointTime;
    recoverStartTime_ = recoverStartTime_->AddSecond(elapsed - carried);
    SavedStamp::Write(kClockKey, *recoverStartTime_);
    energyRecoverLeftSeconds_ = pointTime - carried;
}

bool PlayerEnergyMgr::UseEnergy(int count) {
    if (EnergyDaysMgr::Instance().HasLeftDays()) return true;
    PlayerPrefsManager& prefs = PlayerPrefsManager::Instance();
    const int balance = prefs.PlayerEnergy();
    if (balance < count) return false;
    prefs.SetPlayerEnergy(EconomyMath::Add(balance, -static_cast<int64_t>(count)));
    if (prefs.PlayerEnergy() >= MaxEnergy()) return true;
    // A clock that is already running is left alone, since a restart would throw away the part of
    // a point already waited for.
    if (eng::PlayerPrefs::GetString(kClockKey, "").empty()) StartClock();
    return true;
}

void PlayerEnergyMgr::AddEnergy(int count, bool enableOverflow) {
    PlayerPrefsManager& prefs = PlayerPrefsManager::Instance();
    const int before = prefs.PlayerEnergy();
    int after = EconomyMath::Add(before, count);
    // Up to the cap, and never below what the player holds: energy bought above the cap stays.
    if (!enableOverflow) after = std::max(std::min(after, MaxEnergy()), std::min(before, after));
    prefs.SetPlayerEnergy(after);
    if (after < MaxEnergy()) return;
    StopClock();
    NotifyManager::Instance().CancelEnergyNotify();
}

int PlayerEnergyMgr::MaxEnergy() const {
    return RemoteConfigMgr::Instance().Cfg_Energy_Max();
}

int PlayerEnergyMgr::OneEnergyRecoverTime() const {
    const int seconds = RemoteConfigMgr::Instance().Cfg_Energy_RecoverTime();
    // The result must be above 0 because RefleshEnergyRecover divides by it.
    if (seconds > 0) return seconds;
    if (!reportedBadRecoverTime_) {
        eng::Log::Warning("Remote energy recovery time " + std::to_string(seconds) +
                          " s is not above 0; using " + std::to_string(kFallbackRecoverTime) + " s");
        // The recompute asks for this value every second, so the flag keeps the warning to one
        // line per run.
        reportedBadRecoverTime_ = true;
    }
    return kFallbackRecoverTime;
}

bool PlayerEnergyMgr::EnergyFull() const {
    return PlayerPrefsManager::Instance().PlayerEnergy() >= MaxEnergy();
}

void PlayerEnergyMgr::StartClock() {
    recoverStartTime_ = SavedStamp::Now();
    SavedStamp::Write(kClockKey, *recoverStartTime_);
}

void PlayerEnergyMgr::StopClock() {
    recoverStartTime_.reset();
    SavedStamp::Clear(kClockKey);
    energyRecoverLeftSeconds_ = 0;
}
