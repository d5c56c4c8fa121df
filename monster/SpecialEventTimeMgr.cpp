/*
 * Keeps the event's clock as a saved state plus the start stamp of the phase in progress, so a
 * window or rest goes on counting while the game is closed. Init must restore the stamps before
 * the first evaluation. After that UpdateTime calls UpdateMonsterTruckEventTime at intervals,
 * which opens the first window, closes one that has run out, or opens the next when the rest is
 * over. The time left and its share of the window are recomputed there from the stamps.
 */
#include "monster/SpecialEventTimeMgr.h"

#include <algorithm>
#include <string>

#include "core/RemoteConfigMgr.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Singleton.h"
#include "engine/core/Time.h"
#include "engine/data/PlayerPrefs.h"
#include "park/EconomyMath.h"
#include "park/MergeCarUpgradeMgr.h"
#include "park/SavedStamp.h"

namespace {
// These keys hold what survives a restart. With another state key the saved value would go unread,
// the state would fall back to NotStarted and the next evaluation would open a new window.
constexpr const char* kState = "MonsterTruckEventState";
constexpr const char* kPlayStart = "MonsterTruckEventPlayStartTime";
constexpr const char* kRecoverStart = "MonsterTruckEventRecoverStartTime";
constexpr const char* kRecoverSpace = "MonsterTruckEventRecoverSpace";
constexpr int kSecondsPerDay = 86400;
constexpr int kSecondsPerHour = 3600;

RemoteConfigMgr& Remote() {
    return RemoteConfigMgr::Instance();
}
}  // namespace

SpecialEventTimeMgr& SpecialEventTimeMgr::Instance() {
    return eng::Lazy<SpecialEventTimeMgr>::Get();
}

int SpecialEventTimeMgr::MonsterTruckEventState() const {
    return eng::PlayerPrefs::GetInt(kState, NotStarted);
}

void SpecialEventTimeMgr::SetMonsterTruckEventState(int state) {
    eng::PlayerPrefs::SetInt(kState, state);
}

int SpecialEventTimeMgr::MonsterTruckEventRecoverSpace() const {
    return eng::PlayerPrefs::GetInt(kRecoverSpace, kDefaultRecoverSpace);
}

int SpecialEventTimeMgr::UnlockLv() const {
    return Remote().cfg_monster_unlockLevel();
}

bool SpecialEventTimeMgr::Unlocked() const {
    return MergeCarUpgradeMgr::Instance().MergedOutCarMaxLv() >= UnlockLv();
}

int SpecialEventTimeMgr::MonsterTruckEventPlayTime() const {
    // The product is taken in 64 bits and then clamped, because from 24856 days on the seconds no
    // longer fit a 32-bit int.
    return EconomyMath::ClampToInt(int64_t{Remote().cfg_monster_endDays()} * kSecondsPerDay);
}

void SpecialEventTimeMgr::Init() {
    const int state = MonsterTruckEventState();
    // Only the phase in progress needs its stamp; the other one may be missing and then stays
    // empty.
    PlayStartTime = RestoreStamp(kPlayStart, state == Running, "window");
    RecoverStartTime = RestoreStamp(kRecoverStart, state == Resting, "rest");
    UpdateMonsterTruckEventTime();
}

std::optional<GameTime> SpecialEventTimeMgr::RestoreStamp(const char* key, bool needed, const char* phase) {
    const std::string text = eng::PlayerPrefs::GetString(key, "");
    if (text.empty() && needed)
        eng::Log::Warning(std::string("Monster event: the saved ") + phase + " has no start time; it starts again now");
    std::optional<GameTime> stamp = SavedStamp::Parse(text, std::string("\"") + key + "\"");
    if (stamp || !needed) return stamp;
    // Without its stamp the phase could never end: it starts again from now.
    GameTime now = SavedStamp::Now();
    SavedStamp::Write(key, now);
    return now;
}

void SpecialEventTimeMgr::UpdateTime() {
    TimeClock += eng::Time::deltaTime();
    if (TimeClock < kEvaluateEvery) return;
    // The overshoot is dropped, which costs no accuracy: phases are measured from their stamps,
    // not from TimeClock.
    TimeClock = 0;
    UpdateMonsterTruckEventTime();
}

void SpecialEventTimeMgr::OpenWindow(const GameTime& now) {
    SetMonsterTruckEventState(Running);
    PlayStartTime = now;
    SavedStamp::Write(kPlayStart, now);
}

void SpecialEventTimeMgr::CloseWindow(const GameTime& now) {
    SetMonsterTruckEventState(Resting);
    MonsterTruckEventTimeTip = 0;
    MonsterTruckEventTimeRate = 0;
    // The rest length is drawn once per rest and saved, so later evaluations and restarts compare
    // with the same number.
    ResetRecoverSpace();
    RecoverStartTime = now;
    SavedStamp::Write(kRecoverStart, now);
    PlayStartTime.reset();
    SavedStamp::Clear(kPlayStart);
}

void SpecialEventTimeMgr::UpdateMonsterTruckEventTime() {
    if (!Unlocked()) return;
    const GameTime now = SavedStamp::Now();
    int state = MonsterTruckEventState();
    if (state == NotStarted) {
        OpenWindow(now);
        // The local copy follows the new state, so the time left is filled in during this same
        // pass.
        state = Running;
    }
    const int playTime = MonsterTruckEventPlayTime();
    if (state == Running) {
        if (!PlayStartTime) PlayStartTime = now;  // only a test can get here; counts from now
        const int elapsed = SavedStamp::ElapsedSeconds(*PlayStartTime);
        if (elapsed >= playTime) {
            // The rest counts from this evaluation and not from the moment the window ran out, so
            // time spent away does not shorten it.
            CloseWindow(now);
            return;
        }
        SetMonsterTruckEventState(Running);
        // With a window of 2 days (172800 s) and 43200 s elapsed, 129600 s are left and the rate
        // is 0.75.
        MonsterTruckEventTimeTip = EconomyMath::Add(playTime, -int64_t{elapsed});
        MonsterTruckEventTimeRate = static_cast<float>(MonsterTruckEventTimeTip) / static_cast<float>(playTime);
        return;
    }
    if (state == Resting) {
        if (!RecoverStartTime) RecoverStartTime = now;
        if (SavedStamp::ElapsedSeconds(*RecoverStartTime) < MonsterTruckEventRecoverSpace()) return;
        OpenWindow(now);
        // The Running branch was already passed, so a full window is written here by hand.
        MonsterTruckEventTimeTip = playTime;
        MonsterTruckEventTimeRate = 1;
        RecoverStartTime.reset();
        SavedStamp::Clear(kRecoverStart);
    }
}

void SpecialEventTimeMgr::ResetRecoverSpace() {
    // Hours become seconds before the draw: 24 and 48 give 86400 and 172800, and the rest need not
    // be a whole number of hours.
    int lo = EconomyMath::ClampToInt(int64_t{Remote().cfg_event_recoverHours_min()} * kSecondsPerHour);
    int hi = EconomyMath::ClampToInt(int64_t{Remote().cfg_event_recoverHours_max()} * kSecondsPerHour);
    // Bounds given the wrong way round still give a rest between them.
    if (hi < lo) std::swap(lo, hi);
    eng::PlayerPrefs::SetInt(kRecoverSpace, eng::Random::Range(lo, hi));
}
