/*
 * Checks a typed layer over the saved preferences from both sides: what its getters return, and
 * what really lies in the store under each key. Tables pair a key with its getter, setter and
 * default, so the same few loops cover fresh, written and wrongly typed values. Defaults that are
 * computed at read time have tests of their own. The last fixture starts the week logic at chosen
 * dates and checks when the ranking record is reset. Stored values outlive a single start, and the
 * tests rely on that to play several starts in a row.
 */
#include "core/PlayerPrefsManager.h"

#include <climits>
#include <memory>

#include "platform/SystemInfo.h"
#include "tests/support/FakeRemoteConfigService.h"
#include "tests/unit/core/CoreTestFixture.h"

using eng::Clock;
using eng::DateTime;
using eng::PlayerPrefs;
using P = PlayerPrefsManager;

namespace {

// The accessors are pointers to member functions, called as (prefs.*k.get)(). The key is the
// stored name and can differ from the accessor's: PMPlayCurrentLv is saved as
// "PassModePlayCurrentLv". Changing a key would leave values saved under the old one unread.
struct IntKey {
    const char* key;
    int (P::*get)() const;
    void (P::*set)(int);
    int def;
};
struct FloatKey {
    const char* key;
    float (P::*get)() const;
    void (P::*set)(float);
    float def;
};
struct TextKey {
    const char* key;
    std::string (P::*get)() const;
    void (P::*set)(const std::string&);
    const char* def;
};

// Every saved value with a fixed default. PlayerEnergy, GameLanguage, PlayerGuid and
// GameRecordedSeconds compute theirs and have tests of their own below.
const IntKey kIntKeys[] = {
    {"LoginTimes", &P::LoginTimes, &P::SetLoginTimes, 0},
    {"LoginDays", &P::LoginDays, &P::SetLoginDays, 0},
    {"LoginDays24Hours", &P::LoginDays24Hours, &P::SetLoginDays24Hours, 0},
    {"CurrentLevel", &P::CurrentLevel, &P::SetCurrentLevel, 1},
    {"PlayerGetedTotalStars", &P::PlayerGetedTotalStars, &P::SetPlayerGetedTotalStars, 0},
    {"PlayerUsedStarsForRoll", &P::PlayerUsedStarsForRoll, &P::SetPlayerUsedStarsForRoll, 0},
    {"ChallengePlayCurrentLv", &P::ChallengePlayCurrentLv, &P::SetChallengePlayCurrentLv, 1},
    {"MonsterPlayCurrentLv", &P::MonsterPlayCurrentLv, &P::SetMonsterPlayCurrentLv, 1},
    {"PlayerCoin", &P::PlayerCoin, &P::SetPlayerCoin, 1000},
    {"PlayerKey", &P::PlayerKey, &P::SetPlayerKey, 0},
    {"SkipRewardAdTicketCount", &P::SkipRewardAdTicketCount, &P::SetSkipRewardAdTicketCount, 0},
    {"PlayerDiamond", &P::PlayerDiamond, &P::SetPlayerDiamond, 0},
    {"RollByVideoChance", &P::RollByVideoChance, &P::SetRollByVideoChance, 5},
    {"AgreedPrivacy", &P::AgreedPrivacy, &P::SetAgreedPrivacy, 0},
    {"CurrentShowLevel", &P::CurrentShowLevel, &P::SetCurrentShowLevel, 1},
    {"SoundSet", &P::SoundSet, &P::SetSoundSet, 1},
    {"MusicSet", &P::MusicSet, &P::SetMusicSet, 1},
    {"Vibrate", &P::Vibrate, &P::SetVibrate, 1},
    {"NotifySet", &P::NotifySet, &P::SetNotifySet, 1},
    {"Rated", &P::Rated, &P::SetRated, 0},
    {"AdsFree", &P::AdsFree, &P::SetAdsFree, 0},
    {"PlayerFinishedTimes", &P::PlayerFinishedTimes, &P::SetPlayerFinishedTimes, 0},
    {"ShowedPrivacy", &P::ShowedPrivacy, &P::SetShowedPrivacy, 0},
    {"ShowedPlayGuideTip", &P::ShowedPlayGuideTip, &P::SetShowedPlayGuideTip, 0},
    {"ShowedGuidePanel", &P::ShowedGuidePanel, &P::SetShowedGuidePanel, 0},
    {"ExtraGuideIndex", &P::ExtraGuideIndex, &P::SetExtraGuideIndex, -1},
    {"UnlockParkGuideStep", &P::UnlockParkGuide, &P::SetUnlockParkGuide, -1},
    {"GuideEvent_SlowDownGuide", &P::SlowDownGuide, &P::SetSlowDownGuide, 0},
    {"SetedNickname", &P::SetedNickname, &P::SetSetedNickname, 0},
    {"PlayerUpdatedRankInfo", &P::PlayerUpdatedRankInfo, &P::SetPlayerUpdatedRankInfo, 0},
    {"PlayerCurrentWeek", &P::PlayerCurrentWeek, &P::SetPlayerCurrentWeek, -1},
    {"PlayerCurrentYear", &P::PlayerCurrentYear, &P::SetPlayerCurrentYear, -1},
    {"PassModePlayCurrentLv", &P::PMPlayCurrentLv, &P::SetPMPlayCurrentLv, 1},
    {"PassModePlayerScore_Max", &P::PMPlayerScore, &P::SetPMPlayerScore, 0},
    {"PassModeBreakScoreRecord", &P::PMBreakScoreRecordTimes, &P::SetPMBreakScoreRecordTimes, 0},
    {"PassModeChallengePlayCurrentLv", &P::PMChallengePlayCurrentLv, &P::SetPMChallengePlayCurrentLv, 1},
    {"RecordedMinutes", &P::RecordedMinutes, &P::SetRecordedMinutes, 0},
    {"RecordedSixSeconds", &P::RecordedSixSeconds, &P::SetRecordedSixSeconds, 0},
};
const FloatKey kFloatKeys[] = {
    {"RecordDistance_4", &P::RecordDistance, &P::SetRecordDistance, 0.0f},
    {"GameLvProgress", &P::GameLvProgress, &P::SetGameLvProgress, 0.0f},
    {"PassModeRecordDistance", &P::PMRecordDistance, &P::SetPMRecordDistance, 0.0f},
};
// Some of these defaults are real text and not empty: an unset nickname reads as the four letters
// "null" and an unset login day as "0-0-0", so a check for an empty string does not find them.
const TextKey kTextKeys[] = {
    {"LastLoginBefore24Hours", &P::LastLoginBefore24Hours, &P::SetLastLoginBefore24Hours, ""},
    {"LastLoginDay", &P::LastLoginDay, &P::SetLastLoginDay, "0-0-0"},
    {"PlayerNickname", &P::PlayerNickname, &P::SetPlayerNickname, "null"},
    {"PlayerCountry", &P::PlayerCountry, &P::SetPlayerCountry, ""},
    {"PlayerRankWeekSign", &P::PlayerRankWeekSign, &P::SetPlayerRankWeekSign, ""},
};

}  // namespace

using PlayerPrefsManagerTest = CoreTest;

TEST_F(PlayerPrefsManagerTest, FreshInstallReadsEveryDefaultWithoutWritingIt) {
    auto& prefs = P::Instance();
    for (const auto& k : kIntKeys)
        EXPECT_EQ((prefs.*k.get)(), k.def) << k.key;
    for (const auto& k : kFloatKeys)
        EXPECT_EQ((prefs.*k.get)(), k.def) << k.key;
    for (const auto& k : kTextKeys)
        EXPECT_EQ((prefs.*k.get)(), k.def) << k.key;
    // Runs after the reads, because a getter that saved its default would have created the key by
    // now. An unwritten default can still change later, as the energy cap does.
    for (const auto& k : kIntKeys)
        EXPECT_FALSE(PlayerPrefs::HasKey(k.key)) << k.key;
    EXPECT_EQ(prefs.PlayerEnergy(), 30);  // the remote energy cap's fallback
    EXPECT_EQ(prefs.GameLanguage(), SystemInfo::SystemLanguage());
    EXPECT_EQ(prefs.RecordedSeconds(), 0);
    EXPECT_FALSE(PlayerPrefs::HasKey("PlayerEnergy"));
    EXPECT_FALSE(PlayerPrefs::HasKey("GameLanguage"));
}

TEST_F(PlayerPrefsManagerTest, SettersWriteTheirKeyAtOnceWithItsType) {
    auto& prefs = P::Instance();
    // Adding 7 gives a value that differs from the default, such as 6 for the guide steps that
    // start at -1, so a setter that wrote nothing would be noticed. The raw read falls back to
    // INT_MIN, which would show a missing key or one saved with another type.
    for (const auto& k : kIntKeys) {
        (prefs.*k.set)(k.def + 7);
        EXPECT_EQ(PlayerPrefs::GetInt(k.key, INT_MIN), k.def + 7) << k.key;
        EXPECT_EQ((prefs.*k.get)(), k.def + 7) << k.key;
    }
    for (const auto& k : kFloatKeys) {
        (prefs.*k.set)(12.5f);
        // Exact comparison is fine here, since 12.5 has an exact binary form.
        EXPECT_EQ(PlayerPrefs::GetFloat(k.key, -1.0f), 12.5f) << k.key;
    }
    for (const auto& k : kTextKeys) {
        (prefs.*k.set)("x");
        EXPECT_EQ(PlayerPrefs::GetString(k.key, "?"), "x") << k.key;
    }
    prefs.SetPlayerEnergy(4);
    EXPECT_EQ(PlayerPrefs::GetInt("PlayerEnergy", -1), 4);
    prefs.SetGameLanguage(22);
    EXPECT_EQ(PlayerPrefs::GetInt("GameLanguage", -1), 22);
    prefs.SetRecordedSeconds(99);
    EXPECT_EQ(PlayerPrefs::GetInt("GameRecordedSeconds", -1), 99);
    // A negative balance is stored as given but reads as no coins.
    prefs.SetPlayerCoin(-50);
    // Only the getter raises a negative balance to 0; the raw value stays, so code that reads the
    // key directly sees -50.
    EXPECT_EQ(PlayerPrefs::GetInt("PlayerCoin", 0), -50);
    EXPECT_EQ(prefs.PlayerCoin(), 0);
}

TEST_F(PlayerPrefsManagerTest, ValuesSavedWithAnotherTypeReadAsTheirDefaults) {
    auto& prefs = P::Instance();
    // The text looks like a number on purpose: the stored type decides, and "12" is not parsed
    // into 12.
    for (const auto& k : kIntKeys)
        PlayerPrefs::SetString(k.key, "12");
    for (const auto& k : kFloatKeys)
        PlayerPrefs::SetString(k.key, "3.5");
    for (const auto& k : kTextKeys)
        PlayerPrefs::SetInt(k.key, 5);
    for (const auto& k : kIntKeys)
        EXPECT_EQ((prefs.*k.get)(), k.def) << k.key;
    for (const auto& k : kFloatKeys)
        EXPECT_EQ((prefs.*k.get)(), k.def) << k.key;
    for (const auto& k : kTextKeys)
        EXPECT_EQ((prefs.*k.get)(), k.def) << k.key;

    PlayerPrefs::SetString("PlayerEnergy", "full");
    EXPECT_EQ(prefs.PlayerEnergy(), 30);
    // The computed default takes over in the same way: the float under the seconds key is ignored
    // and 3 minutes give 180.
    PlayerPrefs::SetInt("RecordedMinutes", 3);
    PlayerPrefs::SetFloat("GameRecordedSeconds", 1.0f);
    EXPECT_EQ(prefs.RecordedSeconds(), 180);
    // An integer in place of the id does not count as one, so the getter supplies a 36-character
    // id.
    PlayerPrefs::SetInt("PlayerGuid", 1);
    EXPECT_EQ(prefs.PlayerGuid().size(), 36u);
}

TEST_F(PlayerPrefsManagerTest, RecordedSecondsDefaultsToTheMinutesTimesSixtyAtEveryRead) {
    auto& prefs = P::Instance();
    prefs.SetRecordedMinutes(12);
    // No key is written by this read, so the next one follows the new minute count: 12 * 60 = 720,
    // then 13 * 60 = 780.
    EXPECT_EQ(prefs.RecordedSeconds(), 720);
    prefs.SetRecordedMinutes(13);
    EXPECT_EQ(prefs.RecordedSeconds(), 780);
    EXPECT_FALSE(PlayerPrefs::HasKey("GameRecordedSeconds"));
    // The first write ends the link to the minutes: 780 + 1 is saved, and raising the minutes to
    // 20 no longer changes the result.
    prefs.SetRecordedSeconds(prefs.RecordedSeconds() + 1);
    EXPECT_EQ(prefs.RecordedSeconds(), 781);
    prefs.SetRecordedMinutes(20);
    EXPECT_EQ(prefs.RecordedSeconds(), 781);  // once written it counts on its own

    // Without the key the value is computed from the minutes again. INT_MAX * 60 does not fit in
    // an int, so the product has to be capped at INT_MAX and not wrap round.
    PlayerPrefs::DeleteKey("GameRecordedSeconds");
    prefs.SetRecordedMinutes(INT_MAX);  // a damaged counter does not overflow
    EXPECT_EQ(prefs.RecordedSeconds(), INT_MAX);
}

TEST_F(PlayerPrefsManagerTest, EnergyDefaultFollowsTheRemoteCapUntilWritten) {
    auto fake = std::make_shared<FakeRemoteConfigService>();
    RemoteConfigService::Install(fake);
    auto& prefs = P::Instance();
    fake->SetActiveValue("cfg_maxEnergy", "45");
    EXPECT_EQ(prefs.PlayerEnergy(), 45);
    // The cap is read afresh on each call while no energy is saved, so 45 becomes 50 without a
    // restart. The saved 3 then wins over it.
    fake->SetActiveValue("cfg_maxEnergy", "50");
    EXPECT_EQ(prefs.PlayerEnergy(), 50);
    prefs.SetPlayerEnergy(3);
    EXPECT_EQ(prefs.PlayerEnergy(), 3);
}

TEST_F(PlayerPrefsManagerTest, PlayerIdIsCreatedOnFirstReadAndKept) {
    auto& prefs = P::Instance();
    std::string id = prefs.PlayerGuid();
    ASSERT_EQ(id.size(), 36u);
    for (size_t i = 0; i < id.size(); ++i) {
        // The dashes split 32 lowercase hex digits into groups of 8, 4, 4, 4 and 12, which makes
        // 36 characters.
        bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash) {
            EXPECT_EQ(id[i], '-');
        } else {
            EXPECT_TRUE((id[i] >= '0' && id[i] <= '9') || (id[i] >= 'a' && id[i] <= 'f')) << id;
        }
    }
    EXPECT_EQ(prefs.PlayerGuid(), id);
    // Resetting the singletons rules out a copy held in the manager, so the same id can only come
    // from the saved preferences.
    eng::Singletons::ResetAll();
    EXPECT_EQ(P::Instance().PlayerGuid(), id);
}

TEST_F(PlayerPrefsManagerTest, IntToFormatStringPadsToThreeBelowTenAndAddsOneZeroAbove) {
    EXPECT_EQ(P::IntToFormatString(0), "000");
    EXPECT_EQ(P::IntToFormatString(7), "007");
    EXPECT_EQ(P::IntToFormatString(9), "009");
    EXPECT_EQ(P::IntToFormatString(10), "010");
    EXPECT_EQ(P::IntToFormatString(99), "099");
    // The prefix depends only on whether the number is below ten: "00" if it is, "0" otherwise.
    // The result is therefore not cut or held to three characters, and -3, being below ten,
    // becomes "00-3".
    EXPECT_EQ(P::IntToFormatString(123), "0123");
    EXPECT_EQ(P::IntToFormatString(-3), "00-3");
}

// The weekly ranking reset.
class InitDayWeekTest : public CoreTest {
protected:
    // Plays one start of the game at the given time. The clock has to be set first, because the
    // week is worked out from it. Preferences are kept between calls, so calling this again acts
    // like a later start of the same install.
    static void StartAt(const DateTime& t) {
        Clock::SetFake(t);
        P::Instance().InitDayWeek();
    }
};

// The week is (days since 1 January + weekday of 1 January, Monday being 0) / 7 + 1, rounded down.
// For 8 March 2026 that is (66 + 3) / 7 = 9, plus 1 = 10; a day later 70 / 7 = 10 gives 11. This
// is not the ISO week, which would put 31 December 2025 in week 1. A leap year that starts on a
// Sunday reaches 54: (365 + 6) / 7 + 1.
TEST_F(InitDayWeekTest, WeekOfYearStartsOnMondayAndRestartsOnFirstJanuary) {
    struct Row {
        DateTime date;
        int week;
    } rows[] = {
        {{2026, 1, 1, 12}, 1},           // a Thursday
        {{2026, 1, 4, 23, 59, 59}, 1},   // the Sunday after
        {{2026, 1, 5}, 2},               // the first Monday
        {{2026, 3, 8, 23, 59, 59}, 10},  // a Sunday
        {{2026, 3, 9}, 11},              // the Monday after
        {{2025, 12, 31}, 53},            // a Wednesday: same Monday-to-Sunday week as 1 January 2026
        {{2024, 1, 1}, 1},               // a year that starts on a Monday
        {{2024, 1, 7}, 1},
        {{2024, 1, 8}, 2},
        {{2024, 12, 31}, 53},
        {{2012, 1, 1}, 1},  // a leap year that starts on a Sunday
        {{2012, 1, 2}, 2},
        {{2012, 12, 31}, 54},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.date.ToString());
        // Clears the week saved by the previous row, so each date is handled as the first start of
        // an install.
        eng::PlayerPrefs::DeleteAll();
        StartAt(row.date);
        EXPECT_EQ(P::Instance().PlayerCurrentWeek(), row.week);
        EXPECT_EQ(P::Instance().PlayerCurrentYear(), row.date.year);
        // The sign joins year and week without padding, as in "2026_1", so it does not sort by
        // date as text.
        EXPECT_EQ(P::Instance().PlayerRankWeekSign(),
                  std::to_string(row.date.year) + "_" + std::to_string(row.week));
    }
}

TEST_F(InitDayWeekTest, ANewWeekStartsTheRecordAndUploadFlagAfresh) {
    auto& prefs = P::Instance();
    prefs.SetRecordDistance(120.0f);
    prefs.SetPlayerUpdatedRankInfo(1);
    StartAt({2026, 3, 4});  // first start of an install: the stored -1 never matches
    EXPECT_EQ(prefs.RecordDistance(), 0.0f);
    EXPECT_EQ(prefs.PlayerUpdatedRankInfo(), 0);

    // These are set after the first start, which would have wiped them. The Sunday start falls in
    // week 10 like 4 March, so both must survive.
    prefs.SetRecordDistance(250.0f);
    prefs.SetPlayerUpdatedRankInfo(1);
    StartAt({2026, 3, 8, 23, 59, 59});  // Sunday of the same week
    EXPECT_EQ(prefs.RecordDistance(), 250.0f);
    EXPECT_EQ(prefs.PlayerUpdatedRankInfo(), 1);

    // Only the week changes here, from 10 to 11, and that alone clears the record and the flag.
    StartAt({2026, 3, 9});  // Monday
    EXPECT_EQ(prefs.RecordDistance(), 0.0f);
    EXPECT_EQ(prefs.PlayerUpdatedRankInfo(), 0);
    EXPECT_EQ(prefs.PlayerRankWeekSign(), "2026_11");
}

TEST_F(InitDayWeekTest, NewYearsEveAndNewYearsDayAreDifferentRankingWeeks) {
    auto& prefs = P::Instance();
    StartAt({2025, 12, 31, 20});
    // Saved after the first start for the same reason: that start resets the record itself. The
    // next day lies in the same Monday-to-Sunday week, but the count goes from week 53 of 2025 to
    // week 1 of 2026, so the record is dropped.
    prefs.SetRecordDistance(80.0f);
    StartAt({2026, 1, 1, 8});
    EXPECT_EQ(prefs.RecordDistance(), 0.0f);
    EXPECT_EQ(prefs.PlayerRankWeekSign(), "2026_1");
}
