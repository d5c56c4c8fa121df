/*
 * Counts launches, login days and 24-hour returns in the saved preferences, sends the counts as
 * log events, and turns second counts into display text. LoginGame uses one GameTime for both the
 * calendar-day test and the 24-hour test. Its reports go through Delay, and each reads its count
 * from the preferences when it runs, not when it is queued. The format functions are static and
 * touch no state: they raise negative input to 0, then split it by division and remainder.
 */
#include "core/GameTimeMgr.h"

#include "engine/tween/Tweens.h"

#include <cmath>
#include <cstdint>

#include "core/GameLogEventMgr.h"
#include "core/GameTime.h"
#include "core/PlayerPrefsManager.h"
#include "engine/core/Singleton.h"
#include "monetisation/DailyDealMgr.h"
#include "monetisation/DailyRewardsMgr.h"
#include "park/EconomyMath.h"
#include "park/FreeCarPurchaseMgr.h"

namespace {

constexpr float kLoginReportDelay = 3.0f;
constexpr int64_t kSecondsPerDay = 86400;

int NotNegative(int seconds) {
    return seconds < 0 ? 0 : seconds;
}

std::string TwoDigits(int v) {
    return GameTimeMgr::IntToStringFormat(v);
}

// The number with a "0" before it when pad is set. Built by appending: "0" + std::to_string(v)
// inserts at the front, which some compilers warn about without cause.
std::string ZeroPadded(bool pad, int v) {
    std::string text(pad ? "0" : "");
    text += std::to_string(v);
    return text;
}

}  // namespace

GameTimeMgr& GameTimeMgr::Instance() {
    return eng::Lazy<GameTimeMgr>::Get();
}

// Replaces the tween timer that Delay falls back on. Set it before LoginGame, since reports
// already queued keep the timer they started with; an empty function brings the tweens back.
void GameTimeMgr::SetDelayedCall(DelayedCall delayedCall) {
    delayedCall_ = std::move(delayedCall);
}

void GameTimeMgr::Delay(float seconds, std::function<void()> call) {
    if (delayedCall_) {
        delayedCall_(seconds, std::move(call));
        return;
    }
    // Real time: a paused or slowed game still reports its login.
    eng::Tweens::DelayedCall(seconds, std::move(call), true);
}

void GameTimeMgr::LoginGame() {
    auto& prefs = PlayerPrefsManager::Instance();
    GameTime now;

    std::string today = now.GetGameTimeWithDay();
    // Any difference in the day text counts as a new day, and several days away still count as
    // one.
    if (today != prefs.LastLoginDay()) {
        prefs.SetLoginDays(EconomyMath::Next(prefs.LoginDays()));
        prefs.SetLastLoginDay(today);
        FreeCarPurchaseMgr::Instance().Reflesh();
        DailyRewardsMgr::Instance().OnLoginInNewDay();
        DailyDealMgr::Instance().Reset();
        // The count already includes today, so a count of 1 is reported as day 0.
        Delay(kLoginReportDelay,
              [] { GameLogEventMgr::Instance().RRDay(PlayerPrefsManager::Instance().LoginDays() - 1); });
    }

    prefs.SetLoginTimes(EconomyMath::Next(prefs.LoginTimes()));

    std::string periodStart = prefs.LastLoginBefore24Hours();
    // An empty stamp is not parsed; it takes the same path below as one that TryParse rejects.
    auto start = periodStart.empty() ? std::nullopt : GameTime::TryParse(GameTime::Split(periodStart));
    if (!start) {
        // First launch, or a damaged stamp: the 24-hour period starts now.
        prefs.SetLastLoginBefore24Hours(now.GetGameTimeFull());
    } else if (static_cast<int64_t>(std::trunc(-start->GetTimeSpaceSecond(now))) >= kSecondsPerDay) {
        // A period runs from the launch that stamped it, not from the latest launch. With a stamp
        // of Monday 10:00, a launch on Tuesday at 9:00 changes nothing, while one at 11:00 adds
        // one and stamps 11:00. A longer absence also adds just one.
        prefs.SetLoginDays24Hours(prefs.LoginDays24Hours() + 1);
        Delay(kLoginReportDelay, [] {
            GameLogEventMgr::Instance().RRDay_24h(PlayerPrefsManager::Instance().LoginDays24Hours());
        });
        prefs.SetLastLoginBefore24Hours(now.GetGameTimeFull());
    }

    Delay(kLoginReportDelay,
          [] { GameLogEventMgr::Instance().OnLogin(PlayerPrefsManager::Instance().LoginTimes()); });
}

std::string GameTimeMgr::IntToStringFormat(int v) {
    return ZeroPadded(v >= 0 && v <= 9, v);
}

// Hours appear from 3600 on: 3599 gives "59:59", 3661 gives "01:01:01", and 36000 needs no pad and
// gives "10:00:00".
std::string GameTimeMgr::SecondsToHour(int seconds) {
    seconds = NotNegative(seconds);
    int h = seconds / 3600;
    std::string minutesAndSeconds = TwoDigits(seconds % 3600 / 60) + ":" + TwoDigits(seconds % 60);
    if (seconds < 3600) return minutesAndSeconds;
    return ZeroPadded(seconds < 36000, h) + ":" + minutesAndSeconds;
}

// Minutes are not carried into hours: 65 gives "01:05" and 3600 gives "60:00".
std::string GameTimeMgr::SecondToMinute(int seconds) {
    seconds = NotNegative(seconds);
    return ZeroPadded(seconds < 600, seconds / 60) + ":" + TwoDigits(seconds % 60);
}

std::string GameTimeMgr::SecondToMinuteWithDot(int seconds) {
    seconds = NotNegative(seconds);
    return ZeroPadded(seconds < 600, seconds / 60) + "m. " + TwoDigits(seconds % 60) + "s";
}

std::string GameTimeMgr::SecondsToHourWithDot(int seconds) {
    seconds = NotNegative(seconds);
    return ZeroPadded(seconds < 36000, seconds / 3600) + "h. " +
           TwoDigits(seconds % 3600 / 60) + "m. " + TwoDigits(seconds % 60) + "s.";
}

// Neither part is padded and left-over minutes are dropped: 93600 is 86400 + 7200 and gives "1d.
// 2h".
std::string GameTimeMgr::SecondToDay(int seconds) {
    seconds = NotNegative(seconds);
    return std::to_string(seconds / 86400) + "d. " + std::to_string(seconds % 86400 / 3600) + "h";
}

std::string GameTimeMgr::SecondToDayWithDot(int seconds) {
    return SecondToDay(seconds) + ".";
}

std::string GameTimeMgr::SecondsToDayFull(int seconds) {
    seconds = NotNegative(seconds);
    return TwoDigits(seconds / 86400) + "d.  " + TwoDigits(seconds % 86400 / 3600) + "h  " +
           TwoDigits(seconds % 3600 / 60) + "m  " + TwoDigits(seconds % 60) + "s";
}

// Hours run on past a day, so 90000 gives 25h and 00m. The text starts with two spaces, which
// SecondsToHoursFull inherits.
std::string GameTimeMgr::SecondsToHoursHM(int seconds) {
    seconds = NotNegative(seconds);
    return "  " + TwoDigits(seconds / 3600) + "h  " + TwoDigits(seconds % 3600 / 60) + "m";
}

std::string GameTimeMgr::SecondsToHoursFull(int seconds) {
    return SecondsToHoursHM(seconds) + "  " + TwoDigits(NotNegative(seconds) % 60) + "s";
}
