#pragma once
// The game's only contact with the ad mediation service: starts it, creates and loads the
// interstitial, rewarded, banner, MREC and app-open units, shows them when the ad layer asks, and
// turns the service's reports into game effects (reloads, the interstitial clocks, the rewarded
// ad's one-shot callbacks, revenue reports).
#include <functional>
#include <string>

#include "platform/AdMediationService.h"
#include "platform/AnalyticsServices.h"

class AdMediationMgr {
public:
    // Failed loads of the interstitial and rewarded units are tried again after 2, 4, 8 ... s,
    // at most this long apart, until one succeeds.
    static constexpr float kMaxRetrySeconds = 64;

    // The unit ids and key come from the build's settings.
    AdMediationMgr();

    static AdMediationMgr& Instance();
    // The one instance once made (the ad layer's first frame makes it); nullptr before.
    static AdMediationMgr* Mgr();

    std::string AppKey;
    std::string PopAdUnitId;
    std::string RewardAdUnitId;
    std::string BannerAdUnitId;
    std::string MRecAdUnitId;      // bottom centre
    std::string MRecAdUnitId_Top;  // top centre
    std::string AppOpenAdUnitId;
    bool SdkInited = false;

    // One-shot: each is cleared when it runs (or can no longer run) and replaced by a new request.
    std::function<void()> EventRewardShow;
    std::function<void()> EventRewarded;
    std::function<void()> EventClosedAd;

    // Privacy answers, the key, and the service's start. The units are set up once, on the first
    // "initialised" report, however often Init runs (each new ad layer calls it).
    void Init();

    void ShowInterstitial();
    bool InterstitialReady() const;
    void LoadInterstitial();
    // Shows a loaded rewarded ad; with none loaded nothing shows and the one-shot callbacks bound
    // for it are cleared, so no later show runs them.
    void ShowRewardedAd();
    bool IsRewardVideoReady() const;
    void LoadRewardedAd();
    void ShowBanner();
    void HideBanner();
    void LoadMrec();
    void ShowMRecAd(bool inBottom);
    void HideMRecAd();
    void ReportAdRevenue(const AdImpressionData& adInfo, AdRevenueType adType);

    // The app-open unit (AppOpenManager's).
    bool AppOpenReady() const;
    void ShowAppOpen();
    void LoadAppOpen();

    // Seconds until a failed unit is tried again (0: no retry waiting); for the tests.
    float RetryDelay(const std::string& adUnitId) const;

private:
    // The back-off of one full-screen unit.
    struct Retry {
        int failures = 0;
        bool waiting = false;
        float delay = 0;
        bool said = false;  // this run of failures was logged
    };

    void OnInitialised();
    void SetUpRewarded();
    void SetUpInterstitial();
    void SetUpBanner();
    void SetUpMrecs();
    void SetUpAppOpen();
    // A load of one unit, or its retry after a failure, whichever is due.
    void Load(AdFormat format, const std::string& adUnitId, Retry& retry);
    // The loaded and load-failed reports of a unit with a back-off.
    AdUnitCallbacks WatchLoads(AdFormat format, Retry AdMediationMgr::*retry);
    void LoadFailed(AdFormat format, const std::string& adUnitId, Retry AdMediationMgr::*retry, const AdError& error);
    void ClearRewardedCallbacks();
    // One log line per kind of trouble until it clears.
    void Note(bool& said, const std::string& line);

    bool initRequested_ = false;
    bool unitsSetUp_ = false;
    bool bannerWanted_ = false;
    bool saidNotStarted_ = false;
    bool saidNoKey_ = false;
    Retry popRetry_, rewardRetry_;
};
