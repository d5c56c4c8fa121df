#pragma once
// The game's typed view of the saved state: one property per shared saved value, read with its
// default and written to the store at once. A value saved with another type reads as the default.
#include <string>

class PlayerPrefsManager {
public:
    static PlayerPrefsManager& Instance();

    // The weekly ranking reset, once at start: a new Monday-to-Sunday week (or a new year) starts
    // the week's record distance and upload flag afresh.
    void InitDayWeek();
    // v with "00" in front when it is at most 9, else with "0" in front (7 -> "007", 123 -> "0123").
    static std::string IntToFormatString(int v);

    int LoginTimes() const;
    void SetLoginTimes(int value);
    int LoginDays() const;
    void SetLoginDays(int value);
    std::string LastLoginBefore24Hours() const;
    void SetLastLoginBefore24Hours(const std::string& value);
    int LoginDays24Hours() const;
    void SetLoginDays24Hours(int value);
    int CurrentLevel() const;
    void SetCurrentLevel(int value);
    int PlayerGetedTotalStars() const;
    void SetPlayerGetedTotalStars(int value);
    int PlayerUsedStarsForRoll() const;
    void SetPlayerUsedStarsForRoll(int value);
    int ChallengePlayCurrentLv() const;
    void SetChallengePlayCurrentLv(int value);
    int MonsterPlayCurrentLv() const;
    void SetMonsterPlayCurrentLv(int value);
    int PlayerCoin() const;
    void SetPlayerCoin(int value);
    int PlayerKey() const;
    void SetPlayerKey(int value);
    int SkipRewardAdTicketCount() const;
    void SetSkipRewardAdTicketCount(int value);
    // Until first written: the remote energy cap, read anew each time.
    int PlayerEnergy() const;
    void SetPlayerEnergy(int value);
    int PlayerDiamond() const;
    void SetPlayerDiamond(int value);
    int RollByVideoChance() const;
    void SetRollByVideoChance(int value);
    int AgreedPrivacy() const;
    void SetAgreedPrivacy(int value);
    int CurrentShowLevel() const;
    void SetCurrentShowLevel(int value);
    std::string LastLoginDay() const;
    void SetLastLoginDay(const std::string& value);
    int SoundSet() const;
    void SetSoundSet(int value);
    int MusicSet() const;
    void SetMusicSet(int value);
    int Vibrate() const;
    void SetVibrate(int value);
    int NotifySet() const;
    void SetNotifySet(int value);
    int Rated() const;
    void SetRated(int value);
    int AdsFree() const;
    void SetAdsFree(int value);
    float RecordDistance() const;
    void SetRecordDistance(float value);
    int PlayerFinishedTimes() const;
    void SetPlayerFinishedTimes(int value);
    float GameLvProgress() const;
    void SetGameLvProgress(float value);
    int ShowedPrivacy() const;
    void SetShowedPrivacy(int value);
    int ShowedPlayGuideTip() const;
    void SetShowedPlayGuideTip(int value);
    int ShowedGuidePanel() const;
    void SetShowedGuidePanel(int value);
    int ExtraGuideIndex() const;
    void SetExtraGuideIndex(int value);
    int UnlockParkGuide() const;
    void SetUnlockParkGuide(int value);
    int SlowDownGuide() const;
    void SetSlowDownGuide(int value);
    // Until first written: the device's language, read anew each time.
    int GameLanguage() const;
    void SetGameLanguage(int value);
    // Created on the first read and kept from then on.
    std::string PlayerGuid() const;
    std::string PlayerNickname() const;
    void SetPlayerNickname(const std::string& value);
    int SetedNickname() const;
    void SetSetedNickname(int value);
    std::string PlayerCountry() const;
    void SetPlayerCountry(const std::string& value);
    int PlayerUpdatedRankInfo() const;
    void SetPlayerUpdatedRankInfo(int value);
    int PlayerCurrentWeek() const;
    void SetPlayerCurrentWeek(int value);
    int PlayerCurrentYear() const;
    void SetPlayerCurrentYear(int value);
    std::string PlayerRankWeekSign() const;
    void SetPlayerRankWeekSign(const std::string& value);
    int PMPlayCurrentLv() const;
    void SetPMPlayCurrentLv(int value);
    float PMRecordDistance() const;
    void SetPMRecordDistance(float value);
    int PMPlayerScore() const;
    void SetPMPlayerScore(int value);
    int PMBreakScoreRecordTimes() const;
    void SetPMBreakScoreRecordTimes(int value);
    int PMChallengePlayCurrentLv() const;
    void SetPMChallengePlayCurrentLv(int value);

    // Play-time counters of the global tick.
    // Until first written: the minutes counted so far times 60.
    int RecordedSeconds() const;
    void SetRecordedSeconds(int value);
    int RecordedMinutes() const;
    void SetRecordedMinutes(int value);
    int RecordedSixSeconds() const;
    void SetRecordedSixSeconds(int value);
};
