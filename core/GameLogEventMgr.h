#pragma once
// Turns what happens in the game (levels started and finished, play time, returns and logins, the
// first launches, tutorial steps, ads and purchases) into the events of the four analytics
// services, with the counters those events need kept in the saved state ("FlurryEvent_" keys).
#include <string>

class GameLogEventMgr {
public:
    static GameLogEventMgr& Instance();

    // The level whose first start was just reported, or -1.
    int Lv_1st_Start = -1;

    // "00" before the digits up to 9 (also 0 and negative numbers), "0" from 10 on: 7 -> "007",
    // 25 -> "025", 120 -> "0120", -3 -> "00-3".
    static std::string IntToFormatString(int v);

    void StartGame(int lv);
    void FinishGame(int lv, bool win);
    void OnGameWin(int lv);
    void OnGameFailed(int lv);
    void RetryGame(int lv);
    void TapHome(int lv);

    void PlayerPlayedTime(int minutes);
    void PlayTimeBaseSixSecond(int record);

    void RRDay(int day);
    void RRDay_24h(int day24h);
    void OnLogin(int loginCount);
    void OnFirstOpenBeforeLoad();
    void OnFirstOpenAfterLoad();
    void OnHandGuide(int guideIndex);

    void BannerClick();
    void OpenAd_Request_Total();
    void OpenAd_Show_Total();
    void Ads_Pop_Total();
    void Ads_Pop_Total_Real();
    void Ads_Rew_Total_Show();
    void Ads_Rew_Total_Finish();

    void OnPurchase(const std::string& pid);
    void AddEvent(const std::string& eventId, const std::string& eventParam, const std::string& param);

    // A design event "ep1:ep2" with the given value.
    void GaEvent(const std::string& ep1, const std::string& ep2, float value);

    // Saved counters.
    int StartedMaxLv() const;
    void SetStartedMaxLv(int value);
    int FinishTotal() const;
    void SetFinishTotal(int value);
    int FinishedMaxLevel() const;
    void SetFinishedMaxLevel(int value);
    int FirstOpenBeforeLoad() const;
    void SetFirstOpenBeforeLoad(int value);
    int FirstOpenAfterLoad() const;
    void SetFirstOpenAfterLoad(int value);
    int BannerAdsClickCount() const;
    void SetBannerAdsClickCount(int value);
    int OpenAdsRequestCount() const;
    void SetOpenAdsRequestCount(int value);
    int OpenAdsRealShowCount() const;
    void SetOpenAdsRealShowCount(int value);
    int PopAdsRequestCount() const;
    void SetPopAdsRequestCount(int value);
    int PopAdsRealShowCount() const;
    void SetPopAdsRealShowCount(int value);
    int RewAdsShowCount() const;
    void SetRewAdsShowCount(int value);
    int RewAdsFinishCount() const;
    void SetRewAdsFinishCount(int value);
    int HandGuideTimes() const;
    void SetHandGuideTimes(int value);
};
