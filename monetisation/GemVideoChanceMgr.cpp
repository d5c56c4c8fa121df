/*
 * Keeps a saved count of video chances and the day it was last refilled. RefleshTime drives it: on
 * each half-second tick it measures the time to the end of that day, then either updates the
 * countdown text or refills through OnRefleshInNewDay. The saved values are read from PlayerPrefs
 * on demand, so there is no separate load step.
 */
#include "monetisation/GemVideoChanceMgr.h"

#include <optional>

#include "core/GameTime.h"
#include "core/GameTimeMgr.h"
#include "engine/core/Log.h"
#include "engine/core/Singleton.h"
#include "engine/core/Time.h"
#include "engine/data/PlayerPrefs.h"

namespace {
constexpr float kTick = 0.5f;
constexpr const char* kChanceKey = "GemVideoLeftChance";
constexpr const char* kDayKey = "GemVideoChanceLastRefleshDay";
}  // namespace

GemVideoChanceMgr& GemVideoChanceMgr::Instance() {
    return eng::Lazy<GemVideoChanceMgr>::Get();
}

GemVideoChanceMgr* GemVideoChanceMgr::Mgr() {
    // Gives null while no instance exists, where Instance() would create one.
    return eng::Lazy<GemVideoChanceMgr>::Exists() ? &Instance() : nullptr;
}

int GemVideoChanceMgr::GemVideoLeftChance() const {
    return eng::PlayerPrefs::GetInt(kChanceKey, kDailyChances);
}

void GemVideoChanceMgr::SetGemVideoLeftChance(int value) {
    eng::PlayerPrefs::SetInt(kChanceKey, value);
}

std::string GemVideoChanceMgr::GemVideoChanceLastRefleshDay() const {
    std::string day = eng::PlayerPrefs::GetString(kDayKey, "");
    // Reading can write: an empty day is saved as today, so a first launch counts down to the
    // coming midnight.
    if (day.empty()) {
        day = GameTime().GetGameTimeWithDay();
        eng::PlayerPrefs::SetString(kDayKey, day);
    }
    return day;
}

void GemVideoChanceMgr::SetGemVideoChanceLastRefleshDay(const std::string& day) {
    eng::PlayerPrefs::SetString(kDayKey, day);
}

void GemVideoChanceMgr::OnRefleshInNewDay() {
    SetGemVideoLeftChance(kDailyChances);
    SetGemVideoChanceLastRefleshDay(GameTime().GetGameTimeWithDay());
}

void GemVideoChanceMgr::RefleshTime() {
    PassedTime += eng::Time::deltaTime();
    if (PassedTime < kTick) return;
    PassedTime = 0;
    // The last second of the refill day. A day that is not a date would count down to a second
    // that keeps moving with now and never refill: it starts again from today, chances kept.
    std::optional<GameTime> parsed = GameTime::TryParse(GameTime::Split(GemVideoChanceLastRefleshDay() + "_23_59_59"));
    if (!parsed) {
        eng::Log::Warning(std::string("gem videos: the saved \"") + kDayKey + "\" is not a day; it counts from today");
        SetGemVideoChanceLastRefleshDay(GameTime().GetGameTimeWithDay());
        parsed = GameTime::TryParse(GameTime::Split(GemVideoChanceLastRefleshDay() + "_23_59_59"));
        if (!parsed) return;
    }
    const GameTime& dayEnd = *parsed;
    // The added second moves the target from 23:59:59 to midnight: at 23:59:59 this gives 1, at
    // 00:00:00 it gives -1 + 1 = 0 and the refill runs.
    const int secondsLeft = static_cast<int>(dayEnd.GetTimeSpaceSecond(GameTime())) + 1;
    if (secondsLeft <= 0) {
        // Chances are set to five, not added, so several days away still give one refill.
        OnRefleshInNewDay();
        leftTimeStrFormat_ = "00:00:00";
        return;
    }
    leftTimeStrFormat_ = GameTimeMgr::SecondsToHour(secondsLeft);
}
