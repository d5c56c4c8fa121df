/*
 * Builds notification texts from language rows and works out delays in hours. Each set operation
 * replaces the list left by the one before, so BuiltTexts holds one kind of notification at a
 * time. SetNotify passes two switches before it hands over to SetNormalNotify.
 */
#include "core/NotifyManager.h"

#include <iterator>

#include "core/LanguageMgr.h"
#include "core/PlayerPrefsManager.h"
#include "core/RemoteConfigMgr.h"
#include "engine/core/Clock.h"
#include "engine/core/Singleton.h"

namespace {

constexpr int kEnergyFullRow = 131;
constexpr int kDailyRewardRow = 132;
constexpr int kDailyRows[] = {133, 134, 135};

}  // namespace

NotifyManager& NotifyManager::Instance() {
    return eng::Lazy<NotifyManager>::Get();
}

NotifyManager::NotifyManager() {
    eng::DateTime now = eng::Clock::Now();
    CurTimeHour = now.hour;
    CurTimeDay = now.day;
}

void NotifyManager::SetNotify() {
    // Cleared before the checks, so a refusal leaves an empty list instead of earlier texts.
    builtTexts_.clear();
    if (RemoteConfigMgr::Instance().NotifyEnable() != 1) return;
    if (PlayerPrefsManager::Instance().NotifySet() == 0) return;
    SetNormalNotify();
}

void NotifyManager::SetNormalNotify() {
    builtTexts_.clear();
    for (int day = 1; day <= NormalNotifyDay; ++day)
        builtTexts_.push_back(GetNormalNotificationText(day));
}

// Day 5 gives (4 % 3 + 3) % 3 = 1, row 134; day 0 gives (-1 + 3) % 3 = 2, row 135.
std::string NotifyManager::GetNormalNotificationText(int day) const {
    constexpr int count = static_cast<int>(std::size(kDailyRows));
    // Days before the first (never asked for) still land on a reminder rather than outside the list.
    int index = ((day - 1) % count + count) % count;
    return LanguageMgr::Instance().GetLanguageStrById(kDailyRows[index]);
}

// Created at hour 20 with a notification hour of 9, day 1 gives 24 + 9 - 20 = 13.
int NotifyManager::GetDelayHoursByDay(int day) const {
    return day * 24 + RemoteConfigMgr::Instance().NotifyTime() - CurTimeHour;
}

int NotifyManager::GetDelayHoursByDay(int notifyShowHour, int day) const {
    return notifyShowHour + day * 24 - CurTimeHour;
}

void NotifyManager::SetDailyRewardNotify() {
    builtTexts_ = {LanguageMgr::Instance().GetLanguageStrById(kDailyRewardRow)};
}

void NotifyManager::SetEnergyFullNotify(int /*fullTimeSec*/) {
    builtTexts_ = {LanguageMgr::Instance().GetLanguageStrById(kEnergyFullRow)};
}
