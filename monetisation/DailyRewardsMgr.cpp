/*
 * Tracks the login calendar with two saved numbers, the day the player stands on and the last day
 * claimed. They are equal once the current day has been claimed, and OnLoginInNewDay moves on only
 * then, so an unclaimed day waits instead of being lost. ClaimRewrad pays the reward, raises the
 * extra-gift count and finally makes the two numbers equal.
 */
#include "monetisation/DailyRewardsMgr.h"

#include "core/MessageMgr.h"
#include "core/NotifyManager.h"
#include "core/PlayerPrefsManager.h"
#include "core/UIManager.h"
#include "engine/core/Log.h"
#include "engine/core/Singleton.h"
#include "engine/data/PlayerPrefs.h"
#include "monetisation/DailyExtraGiftMgr.h"
#include "park/CarsDisplayMgr.h"
#include "park/EconomyMath.h"
#include "park/MergeInfoMgr.h"
#include "park/NewCarUnlock.h"
#include "park/SavedText.h"

namespace {
const char* const kDayKey = "PlayerDailyRewardDay";
const char* const kClaimDayKey = "DailyRewardClaimDay";
const char* const kGuideKey = "ClickedDailyRewardGuide";
}  // namespace

::DailyRewardType DailyRewardUnit::DailyRewardType() const {
    // The match is exact, so another spelling or case gives None, for which ClaimRewrad pays
    // nothing but still marks the day as claimed.
    if (RewardType == "Gems") return ::DailyRewardType::Gems;
    if (RewardType == "CarSkin") return ::DailyRewardType::CarSkin;
    return ::DailyRewardType::None;
}

DailyRewardsMgr& DailyRewardsMgr::Instance() {
    return eng::Lazy<DailyRewardsMgr>::Get();
}

void DailyRewardsMgr::Init() {
    SavedText::LoadTable("Data/DailyRewards", DailyRewards);
}

void DailyRewardsMgr::OnLoginInNewDay() {
    const int day = PlayerDailyRewardDay();
    // On day 3 with claim day 3 the player moves to day 4; with claim day 2 the player stays on
    // day 3.
    if (day == DailyRewardClaimDay()) SetPlayerDailyRewardDay(EconomyMath::Add(day, 1));
}

// With current day 4 and claim day 3, day 3 is Claimed, day 4 is WaitingClaim and day 5 is
// NotReachDay. Claiming day 4 does not open day 5, which needs the next OnLoginInNewDay.
DailyRewardState DailyRewardsMgr::GetStateByDay(int day) const {
    const int current = PlayerDailyRewardDay();
    if (day > current) return DailyRewardState::NotReachDay;
    if (day < current) return DailyRewardState::Claimed;
    return current == DailyRewardClaimDay() ? DailyRewardState::Claimed : DailyRewardState::WaitingClaim;
}

// The pointer leads into the loaded table, so it must not be kept across another Init. If a day
// occurs twice the first row wins.
const DailyRewardUnit* DailyRewardsMgr::GetRewardInfoByDay(int day) const {
    for (const DailyRewardUnit& unit : DailyRewards.Rewards)
        if (unit.Day == day) return &unit;
    return nullptr;
}

// Does not check the state itself: call it only while the current day is WaitingClaim, as each
// call pays.
void DailyRewardsMgr::ClaimRewrad(const DailyRewardUnit& unit) {
    switch (unit.DailyRewardType()) {
        case DailyRewardType::CarSkin: {
            MergeInfoMgr& merge = MergeInfoMgr::Instance();
            const std::string carId = merge.GetCarIdByLv(unit.CarSkin_Lv, 4);
            if (carId.empty()) {
                // A level the park does not have: no car id may reach the owned list.
                eng::Log::Warning("daily reward of day " + std::to_string(unit.Day) + ": no car of level " +
                                  std::to_string(unit.CarSkin_Lv));
                // Leaves only the switch, so the day still counts as claimed and the calendar can
                // move on.
                break;
            }
            merge.AddMergedOutCar(carId, unit.CarSkin_Lv);
            CarsDisplayMgr::Instance().DisplayCar(carId);
            NewCarUnlock::Instance().ShowNewCarUnlock(carId, unit.CarSkin_Lv, true);
            break;
        }
        case DailyRewardType::Gems: {
            PlayerPrefsManager& prefs = PlayerPrefsManager::Instance();
            prefs.SetPlayerDiamond(EconomyMath::Add(prefs.PlayerDiamond(), unit.RewardNum));
            UIManager::ShowUI("UIGemRewardTip");
            MessageMgr::SendMessage("GemRewardTip", {"Count", unit.RewardNum});
            break;
        }
        case DailyRewardType::None:
            break;
    }
    NotifyManager::Instance().SetDailyRewardNotify();
    // Must run before the claim day is stored, because an unsaved count falls back to that day. On
    // a first claim of day 1 it reads 0 and stores 1; in the reverse order it would read 1 and
    // store 2.
    DailyExtraGiftMgr::SetPlayerClaimedDailyRewardTimes(
        EconomyMath::Add(DailyExtraGiftMgr::PlayerClaimedDailyRewardTimes(), 1));
    SetDailyRewardClaimDay(PlayerDailyRewardDay());
}

int DailyRewardsMgr::PlayerDailyRewardDay() {
    // With the defaults of day 1 here and claim day 0 below, a new player starts with day 1
    // waiting to be claimed.
    return eng::PlayerPrefs::GetInt(kDayKey, 1);
}

void DailyRewardsMgr::SetPlayerDailyRewardDay(int value) {
    eng::PlayerPrefs::SetInt(kDayKey, value);
}

int DailyRewardsMgr::DailyRewardClaimDay() {
    return eng::PlayerPrefs::GetInt(kClaimDayKey, 0);
}

void DailyRewardsMgr::SetDailyRewardClaimDay(int value) {
    eng::PlayerPrefs::SetInt(kClaimDayKey, value);
}

int DailyRewardsMgr::ClickedDailyRewardGuide() {
    return eng::PlayerPrefs::GetInt(kGuideKey, 0);
}

void DailyRewardsMgr::SetClickedDailyRewardGuide(int value) {
    eng::PlayerPrefs::SetInt(kGuideKey, value);
}
