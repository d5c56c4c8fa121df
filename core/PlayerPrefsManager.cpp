/*
 * Reads and writes the saved game state under fixed text keys. The class holds no fields, so a
 * getter asks eng::PlayerPrefs anew on each call, and a default is only returned, not saved;
 * PlayerGuid is the exception and saves what it makes. Many numbers pass through EconomyMath
 * together with their key on the way out, while the setters hand their argument on unchanged.
 * InitDayWeek ties several properties together and has to run before the weekly record and rank
 * values are used.
 */
#include "core/PlayerPrefsManager.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "core/RemoteConfigMgr.h"
#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/core/Singleton.h"
#include "engine/data/PlayerPrefs.h"
#include "park/EconomyMath.h"
#include "platform/SystemInfo.h"

namespace {

// Gregorian week of year: week 1 holds 1 January, weeks start on Monday (1 to 54).
int WeekOfYear(const eng::DateTime& date) {
    eng::DateTime newYear{date.year, 1, 1};
    // Turns the weekday, counted from Sunday as 0, into days since Monday: Monday gives 0,
    // Wednesday (3 + 6) % 7 = 2, Sunday 6.
    int daysAfterMonday = (newYear.DayOfWeek() + 6) % 7;
    // With 1 January on a Wednesday, 5 January gives (4 + 2) / 7 + 1 = 1 and Monday the 6th gives
    // (5 + 2) / 7 + 1 = 2. A leap year that begins on a Sunday reaches (365 + 6) / 7 + 1 = 54 on
    // its last day.
    return (date.DayOfYear() - 1 + daysAfterMonday) / 7 + 1;
}

}  // namespace

PlayerPrefsManager& PlayerPrefsManager::Instance() {
    return eng::Lazy<PlayerPrefsManager>::Get();
}

void PlayerPrefsManager::InitDayWeek() {
    // The clock is read once, so that year and week belong to the same moment even when the call
    // falls on midnight.
    eng::DateTime now = eng::Clock::Now();
    int week = WeekOfYear(now);
    int year = now.year;
    // Week numbers repeat each year, so both must match. On a new install both read as -1, which
    // no real date gives, and the reset runs. A week that spans New Year is split, because 1
    // January changes the year and starts again at week 1.
    if (year == PlayerCurrentYear() && week == PlayerCurrentWeek()) return;
    SetPlayerCurrentYear(year);
    SetPlayerCurrentWeek(week);
    // The week is not padded: week 7 of 2025 gives "2025_7". The text changes together with the
    // two numbers above.
    SetPlayerRankWeekSign(std::to_string(year) + "_" + std::to_string(week));
    SetRecordDistance(0.0f);
    SetPlayerUpdatedRankInfo(0);
}

// Two-digit numbers come out three characters wide, 42 as "042"; the width is not fixed beyond
// that.
std::string PlayerPrefsManager::IntToFormatString(int v) {
    return (v <= 9 ? "00" : "0") + std::to_string(v);
}

// A const getter that can write: a new id is saved before it is returned, so that later calls give
// the same one.
std::string PlayerPrefsManager::PlayerGuid() const {
    std::string id = eng::PlayerPrefs::GetString("PlayerGuid", "");
    if (!id.empty()) return id;
    id = eng::Random::NewGuid();
    eng::PlayerPrefs::SetString("PlayerGuid", id);
    return id;
}

int PlayerPrefsManager::RecordedSeconds() const {
    // An install that only counted minutes goes on from its minutes.
    int64_t fromMinutes = static_cast<int64_t>(RecordedMinutes()) * 60;
    // The product is formed in 64 bits because a large minute count would overflow int: 36,000,000
    // minutes are 2,160,000,000 seconds, which the clamp brings down to INT_MAX. 90 minutes simply
    // give 5400.
    int def = static_cast<int>(std::clamp<int64_t>(fromMinutes, INT_MIN, INT_MAX));
    // The minutes matter only while this key is absent. After the first SetRecordedSeconds the two
    // counters run apart.
    return EconomyMath::ReadCount("GameRecordedSeconds", eng::PlayerPrefs::GetInt("GameRecordedSeconds", def));
}
void PlayerPrefsManager::SetRecordedSeconds(int value) {
    eng::PlayerPrefs::SetInt("GameRecordedSeconds", value);
}

int PlayerPrefsManager::LoginTimes() const {
    return EconomyMath::ReadCount("LoginTimes", eng::PlayerPrefs::GetInt("LoginTimes", 0));
}
// Replaces the saved number; a caller that counts up has to read, add and then set.
void PlayerPrefsManager::SetLoginTimes(int value) {
    eng::PlayerPrefs::SetInt("LoginTimes", value);
}

int PlayerPrefsManager::LoginDays() const {
    return EconomyMath::ReadCount("LoginDays", eng::PlayerPrefs::GetInt("LoginDays", 0));
}
void PlayerPrefsManager::SetLoginDays(int value) {
    eng::PlayerPrefs::SetInt("LoginDays", value);
}

// Kept as plain text. This class neither parses it nor checks its form, so reader and writer must
// agree on one.
std::string PlayerPrefsManager::LastLoginBefore24Hours() const {
    return eng::PlayerPrefs::GetString("LastLoginBefore24Hours", "");
}
void PlayerPrefsManager::SetLastLoginBefore24Hours(const std::string& value) {
    eng::PlayerPrefs::SetString("LastLoginBefore24Hours", value);
}

int PlayerPrefsManager::LoginDays24Hours() const {
    return eng::PlayerPrefs::GetInt("LoginDays24Hours", 0);
}
void PlayerPrefsManager::SetLoginDays24Hours(int value) {
    eng::PlayerPrefs::SetInt("LoginDays24Hours", value);
}

// Levels start at 1, not 0, and go through ReadLevel, where counters such as LoginTimes use
// ReadCount.
int PlayerPrefsManager::CurrentLevel() const {
    return EconomyMath::ReadLevel("CurrentLevel", eng::PlayerPrefs::GetInt("CurrentLevel", 1));
}
void PlayerPrefsManager::SetCurrentLevel(int value) {
    eng::PlayerPrefs::SetInt("CurrentLevel", value);
}

int PlayerPrefsManager::PlayerGetedTotalStars() const {
    return EconomyMath::ReadCount("PlayerGetedTotalStars", eng::PlayerPrefs::GetInt("PlayerGetedTotalStars", 0));
}
void PlayerPrefsManager::SetPlayerGetedTotalStars(int value) {
    eng::PlayerPrefs::SetInt("PlayerGetedTotalStars", value);
}

int PlayerPrefsManager::PlayerUsedStarsForRoll() const {
    return EconomyMath::ReadCount("PlayerUsedStarsForRoll", eng::PlayerPrefs::GetInt("PlayerUsedStarsForRoll", 0));
}
void PlayerPrefsManager::SetPlayerUsedStarsForRoll(int value) {
    eng::PlayerPrefs::SetInt("PlayerUsedStarsForRoll", value);
}

int PlayerPrefsManager::ChallengePlayCurrentLv() const {
    return EconomyMath::ReadLevel("ChallengePlayCurrentLv", eng::PlayerPrefs::GetInt("ChallengePlayCurrentLv", 1));
}
void PlayerPrefsManager::SetChallengePlayCurrentLv(int value) {
    eng::PlayerPrefs::SetInt("ChallengePlayCurrentLv", value);
}

int PlayerPrefsManager::MonsterPlayCurrentLv() const {
    return EconomyMath::ReadLevel("MonsterPlayCurrentLv", eng::PlayerPrefs::GetInt("MonsterPlayCurrentLv", 1));
}
void PlayerPrefsManager::SetMonsterPlayCurrentLv(int value) {
    eng::PlayerPrefs::SetInt("MonsterPlayCurrentLv", value);
}

// A new install reads 1000 coins although nothing is saved yet. The first spend therefore has to
// store the full result: paying 200 means SetPlayerCoin(800).
int PlayerPrefsManager::PlayerCoin() const {
    return EconomyMath::ReadBalance("PlayerCoin", eng::PlayerPrefs::GetInt("PlayerCoin", 1000));
}
void PlayerPrefsManager::SetPlayerCoin(int value) {
    eng::PlayerPrefs::SetInt("PlayerCoin", value);
}

int PlayerPrefsManager::PlayerKey() const {
    return EconomyMath::ReadBalance("PlayerKey", eng::PlayerPrefs::GetInt("PlayerKey", 0));
}
void PlayerPrefsManager::SetPlayerKey(int value) {
    eng::PlayerPrefs::SetInt("PlayerKey", value);
}

int PlayerPrefsManager::SkipRewardAdTicketCount() const {
    return eng::PlayerPrefs::GetInt("SkipRewardAdTicketCount", 0);
}
void PlayerPrefsManager::SetSkipRewardAdTicketCount(int value) {
    eng::PlayerPrefs::SetInt("SkipRewardAdTicketCount", value);
}

// The cap is an argument, so RemoteConfigMgr is asked on each read, even when a saved number wins.
// Once energy has been written, a later change of the remote cap no longer alters it.
int PlayerPrefsManager::PlayerEnergy() const {
    return EconomyMath::ReadBalance("PlayerEnergy", eng::PlayerPrefs::GetInt("PlayerEnergy", RemoteConfigMgr::Instance().Cfg_Energy_Max()));
}
void PlayerPrefsManager::SetPlayerEnergy(int value) {
    eng::PlayerPrefs::SetInt("PlayerEnergy", value);
}

// PlayerGem polls this every frame while its UpdateSelf is on, which is why SetPlayerDiamond has
// no counter to notify.
int PlayerPrefsManager::PlayerDiamond() const {
    return EconomyMath::ReadBalance("PlayerDiamond", eng::PlayerPrefs::GetInt("PlayerDiamond", 0));
}
void PlayerPrefsManager::SetPlayerDiamond(int value) {
    eng::PlayerPrefs::SetInt("PlayerDiamond", value);
}

// Starts at 5. Nothing in this class refills it, so whoever lowers it must also decide when to
// raise it again.
int PlayerPrefsManager::RollByVideoChance() const {
    return eng::PlayerPrefs::GetInt("RollByVideoChance", 5);
}
void PlayerPrefsManager::SetRollByVideoChance(int value) {
    eng::PlayerPrefs::SetInt("RollByVideoChance", value);
}

int PlayerPrefsManager::AgreedPrivacy() const {
    return eng::PlayerPrefs::GetInt("AgreedPrivacy", 0);
}
void PlayerPrefsManager::SetAgreedPrivacy(int value) {
    eng::PlayerPrefs::SetInt("AgreedPrivacy", value);
}

// Has its own key beside CurrentLevel; setting one leaves the other where it was.
int PlayerPrefsManager::CurrentShowLevel() const {
    return EconomyMath::ReadLevel("CurrentShowLevel", eng::PlayerPrefs::GetInt("CurrentShowLevel", 1));
}
void PlayerPrefsManager::SetCurrentShowLevel(int value) {
    eng::PlayerPrefs::SetInt("CurrentShowLevel", value);
}

// The default has month 0 and day 0, so before the first write it equals no real date.
std::string PlayerPrefsManager::LastLoginDay() const {
    return eng::PlayerPrefs::GetString("LastLoginDay", "0-0-0");
}
void PlayerPrefsManager::SetLastLoginDay(const std::string& value) {
    eng::PlayerPrefs::SetString("LastLoginDay", value);
}

// Starts at 1, as do MusicSet, Vibrate and NotifySet, whereas flags such as Rated and AdsFree
// start at 0. Swapping a default would change the setting for players who never touched it.
int PlayerPrefsManager::SoundSet() const {
    return eng::PlayerPrefs::GetInt("SoundSet", 1);
}
void PlayerPrefsManager::SetSoundSet(int value) {
    eng::PlayerPrefs::SetInt("SoundSet", value);
}

int PlayerPrefsManager::MusicSet() const {
    return eng::PlayerPrefs::GetInt("MusicSet", 1);
}
void PlayerPrefsManager::SetMusicSet(int value) {
    eng::PlayerPrefs::SetInt("MusicSet", value);
}

int PlayerPrefsManager::Vibrate() const {
    return eng::PlayerPrefs::GetInt("Vibrate", 1);
}
void PlayerPrefsManager::SetVibrate(int value) {
    eng::PlayerPrefs::SetInt("Vibrate", value);
}

int PlayerPrefsManager::NotifySet() const {
    return eng::PlayerPrefs::GetInt("NotifySet", 1);
}
void PlayerPrefsManager::SetNotifySet(int value) {
    eng::PlayerPrefs::SetInt("NotifySet", value);
}

// RateMgr takes any value other than 0 as rated and then stops its prompt.
int PlayerPrefsManager::Rated() const {
    return eng::PlayerPrefs::GetInt("Rated", 0);
}
void PlayerPrefsManager::SetRated(int value) {
    eng::PlayerPrefs::SetInt("Rated", value);
}

int PlayerPrefsManager::AdsFree() const {
    return eng::PlayerPrefs::GetInt("AdsFree", 0);
}
void PlayerPrefsManager::SetAdsFree(int value) {
    eng::PlayerPrefs::SetInt("AdsFree", value);
}

// The saved key is "RecordDistance_4", not the property's name; getter and setter must keep the
// same text or the record is lost. InitDayWeek sets it back to 0 for a new week.
float PlayerPrefsManager::RecordDistance() const {
    return eng::PlayerPrefs::GetFloat("RecordDistance_4", 0.0f);
}
// Stores whatever it gets, smaller values too. InitDayWeek relies on that to write 0, so a "keep
// the larger" test belongs in the caller.
void PlayerPrefsManager::SetRecordDistance(float value) {
    eng::PlayerPrefs::SetFloat("RecordDistance_4", value);
}

int PlayerPrefsManager::PlayerFinishedTimes() const {
    return EconomyMath::ReadCount("PlayerFinishedTimes", eng::PlayerPrefs::GetInt("PlayerFinishedTimes", 0));
}
void PlayerPrefsManager::SetPlayerFinishedTimes(int value) {
    eng::PlayerPrefs::SetInt("PlayerFinishedTimes", value);
}

float PlayerPrefsManager::GameLvProgress() const {
    return eng::PlayerPrefs::GetFloat("GameLvProgress", 0.0f);
}
void PlayerPrefsManager::SetGameLvProgress(float value) {
    eng::PlayerPrefs::SetFloat("GameLvProgress", value);
}

int PlayerPrefsManager::ShowedPrivacy() const {
    return eng::PlayerPrefs::GetInt("ShowedPrivacy", 0);
}
void PlayerPrefsManager::SetShowedPrivacy(int value) {
    eng::PlayerPrefs::SetInt("ShowedPrivacy", value);
}

int PlayerPrefsManager::ShowedPlayGuideTip() const {
    return eng::PlayerPrefs::GetInt("ShowedPlayGuideTip", 0);
}
void PlayerPrefsManager::SetShowedPlayGuideTip(int value) {
    eng::PlayerPrefs::SetInt("ShowedPlayGuideTip", value);
}

int PlayerPrefsManager::ShowedGuidePanel() const {
    return eng::PlayerPrefs::GetInt("ShowedGuidePanel", 0);
}
void PlayerPrefsManager::SetShowedGuidePanel(int value) {
    eng::PlayerPrefs::SetInt("ShowedGuidePanel", value);
}

// The default is -1, so that index 0 can be told from nothing saved yet.
int PlayerPrefsManager::ExtraGuideIndex() const {
    return eng::PlayerPrefs::GetInt("ExtraGuideIndex", -1);
}
void PlayerPrefsManager::SetExtraGuideIndex(int value) {
    eng::PlayerPrefs::SetInt("ExtraGuideIndex", value);
}

// Also starts at -1, and is saved under "UnlockParkGuideStep", which is longer than the property's
// name.
int PlayerPrefsManager::UnlockParkGuide() const {
    return eng::PlayerPrefs::GetInt("UnlockParkGuideStep", -1);
}
void PlayerPrefsManager::SetUnlockParkGuide(int value) {
    eng::PlayerPrefs::SetInt("UnlockParkGuideStep", value);
}

int PlayerPrefsManager::SlowDownGuide() const {
    return eng::PlayerPrefs::GetInt("GuideEvent_SlowDownGuide", 0);
}
void PlayerPrefsManager::SetSlowDownGuide(int value) {
    eng::PlayerPrefs::SetInt("GuideEvent_SlowDownGuide", value);
}

// The device language is looked up on each call, even when a saved choice wins. A saved choice
// then stays in force when the device changes its language.
int PlayerPrefsManager::GameLanguage() const {
    return eng::PlayerPrefs::GetInt("GameLanguage", SystemInfo::SystemLanguage());
}
void PlayerPrefsManager::SetGameLanguage(int value) {
    eng::PlayerPrefs::SetInt("GameLanguage", value);
}

// The default is the four-letter text "null", so a test for an empty name does not find a player
// without one.
std::string PlayerPrefsManager::PlayerNickname() const {
    return eng::PlayerPrefs::GetString("PlayerNickname", "null");
}
void PlayerPrefsManager::SetPlayerNickname(const std::string& value) {
    eng::PlayerPrefs::SetString("PlayerNickname", value);
}

// A separate flag: SetPlayerNickname does not raise it, so a caller that needs both has to write
// both.
int PlayerPrefsManager::SetedNickname() const {
    return eng::PlayerPrefs::GetInt("SetedNickname", 0);
}
void PlayerPrefsManager::SetSetedNickname(int value) {
    eng::PlayerPrefs::SetInt("SetedNickname", value);
}

std::string PlayerPrefsManager::PlayerCountry() const {
    return eng::PlayerPrefs::GetString("PlayerCountry", "");
}
void PlayerPrefsManager::SetPlayerCountry(const std::string& value) {
    eng::PlayerPrefs::SetString("PlayerCountry", value);
}

// InitDayWeek puts this back to 0 together with the weekly record, so a 1 holds for the current
// week at most.
int PlayerPrefsManager::PlayerUpdatedRankInfo() const {
    return eng::PlayerPrefs::GetInt("PlayerUpdatedRankInfo", 0);
}
void PlayerPrefsManager::SetPlayerUpdatedRankInfo(int value) {
    eng::PlayerPrefs::SetInt("PlayerUpdatedRankInfo", value);
}

// WeekOfYear gives at least 1, so the default of -1 makes InitDayWeek treat a new install as a new
// week.
int PlayerPrefsManager::PlayerCurrentWeek() const {
    return eng::PlayerPrefs::GetInt("PlayerCurrentWeek", -1);
}
void PlayerPrefsManager::SetPlayerCurrentWeek(int value) {
    eng::PlayerPrefs::SetInt("PlayerCurrentWeek", value);
}

int PlayerPrefsManager::PlayerCurrentYear() const {
    return eng::PlayerPrefs::GetInt("PlayerCurrentYear", -1);
}
void PlayerPrefsManager::SetPlayerCurrentYear(int value) {
    eng::PlayerPrefs::SetInt("PlayerCurrentYear", value);
}

// Rewritten by InitDayWeek only when the week or year has changed; in between, the saved text
// stays as it is.
std::string PlayerPrefsManager::PlayerRankWeekSign() const {
    return eng::PlayerPrefs::GetString("PlayerRankWeekSign", "");
}
void PlayerPrefsManager::SetPlayerRankWeekSign(const std::string& value) {
    eng::PlayerPrefs::SetString("PlayerRankWeekSign", value);
}

// The PM properties are saved under keys that begin with "PassMode", which keeps them apart from
// those of the same name without PM.
int PlayerPrefsManager::PMPlayCurrentLv() const {
    return EconomyMath::ReadLevel("PassModePlayCurrentLv", eng::PlayerPrefs::GetInt("PassModePlayCurrentLv", 1));
}
void PlayerPrefsManager::SetPMPlayCurrentLv(int value) {
    eng::PlayerPrefs::SetInt("PassModePlayCurrentLv", value);
}

// Unlike RecordDistance, this record is not touched by InitDayWeek and carries over from week to
// week.
float PlayerPrefsManager::PMRecordDistance() const {
    return eng::PlayerPrefs::GetFloat("PassModeRecordDistance", 0.0f);
}
void PlayerPrefsManager::SetPMRecordDistance(float value) {
    eng::PlayerPrefs::SetFloat("PassModeRecordDistance", value);
}

int PlayerPrefsManager::PMPlayerScore() const {
    return eng::PlayerPrefs::GetInt("PassModePlayerScore_Max", 0);
}
// The key ends in "_Max", but no comparison is made here: a lower score replaces a higher one, so
// the caller has to compare first.
void PlayerPrefsManager::SetPMPlayerScore(int value) {
    eng::PlayerPrefs::SetInt("PassModePlayerScore_Max", value);
}

int PlayerPrefsManager::PMBreakScoreRecordTimes() const {
    return eng::PlayerPrefs::GetInt("PassModeBreakScoreRecord", 0);
}
void PlayerPrefsManager::SetPMBreakScoreRecordTimes(int value) {
    eng::PlayerPrefs::SetInt("PassModeBreakScoreRecord", value);
}

int PlayerPrefsManager::PMChallengePlayCurrentLv() const {
    return EconomyMath::ReadLevel("PassModeChallengePlayCurrentLv", eng::PlayerPrefs::GetInt("PassModeChallengePlayCurrentLv", 1));
}
void PlayerPrefsManager::SetPMChallengePlayCurrentLv(int value) {
    eng::PlayerPrefs::SetInt("PassModeChallengePlayCurrentLv", value);
}

// Also feeds the default of RecordedSeconds, so it must stay readable for installs that have no
// seconds saved.
int PlayerPrefsManager::RecordedMinutes() const {
    return EconomyMath::ReadCount("RecordedMinutes", eng::PlayerPrefs::GetInt("RecordedMinutes", 0));
}
void PlayerPrefsManager::SetRecordedMinutes(int value) {
    eng::PlayerPrefs::SetInt("RecordedMinutes", value);
}

int PlayerPrefsManager::RecordedSixSeconds() const {
    return EconomyMath::ReadCount("RecordedSixSeconds", eng::PlayerPrefs::GetInt("RecordedSixSeconds", 0));
}
void PlayerPrefsManager::SetRecordedSixSeconds(int value) {
    eng::PlayerPrefs::SetInt("RecordedSixSeconds", value);
}
