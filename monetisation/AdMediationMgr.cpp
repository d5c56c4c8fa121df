/*
 * Drives the ad units through one service, from start to reload. Init starts the service; its
 * first report of being ready leads to OnInitialised, which registers each unit's callbacks and
 * asks for the first loads. From then on the callbacks keep things moving: a closed full-screen ad
 * loads the next one, and a failed interstitial or rewarded load is tried again after a growing
 * delay. Callbacks and timers look the manager up when they fire instead of holding a pointer to
 * it. SdkInited gates the loads, while unitsSetUp_ gates the banner and MREC calls.
 */
#include "monetisation/AdMediationMgr.h"

#include <algorithm>
#include <utility>

#include "core/AppMetricaEventMgr.h"
#include "core/FirebaseEventMgr.h"
#include "core/GameLogEventMgr.h"
#include "core/PlayerPrefsManager.h"
#include "core/RemoteConfigMgr.h"
#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Singleton.h"
#include "engine/tween/Tweens.h"
#include "monetisation/AdBgMgr.h"
#include "monetisation/AdsShowManager.h"
#include "park/UIStart.h"
#include "platform/BuildSettings.h"

namespace {

constexpr float kFirstInterstitialDelay = 1.0f;
constexpr float kStartWarningSeconds = 10.0f;

// The service is fetched on each use and not cached, so a replaced service is picked up; the
// shared_ptr keeps it alive for the length of the call.
std::shared_ptr<AdMediationService> Service() {
    return AdMediationService::Current();
}

// Every service report finds the manager of the running game when it arrives, if there is one.
template <class F>
auto OnMgr(F f) {
    // The generic arguments let one wrapper fit callbacks of different signatures. With no manager
    // the report is dropped, and none is created for it.
    return [f](auto&&... args) {
        if (AdMediationMgr* mgr = AdMediationMgr::Mgr()) f(*mgr, std::forward<decltype(args)>(args)...);
    };
}

// Runs a one-shot callback after clearing it, so the callback may bind a new one.
void RunOnce(std::function<void()>& callback) {
    if (!callback) return;
    // Moving to a local keeps the closure alive while it runs, even if it assigns a new function
    // to the same member. The explicit null on the next line is needed because a moved-from
    // std::function has no guaranteed state.
    std::function<void()> run = std::move(callback);
    callback = nullptr;
    run();
}

}  // namespace

AdMediationMgr::AdMediationMgr() {
    const AdSettings ads = BuildSettings::Load(eng::Application::persistentDataPath()).ads;
    AppKey = ads.appKey;
    PopAdUnitId = ads.interstitial;
    RewardAdUnitId = ads.rewarded;
    BannerAdUnitId = ads.banner;
    MRecAdUnitId = ads.mrecBottom;
    MRecAdUnitId_Top = ads.mrecTop;
    AppOpenAdUnitId = ads.appOpen;
    std::string missing;
    // Collects the names of empty ids into one warning: with the banner and top MREC unset, the
    // list reads "banner, top MREC". An empty id is not fatal, as later calls skip that unit.
    for (const auto& [id, name] : {std::pair{&PopAdUnitId, "interstitial"}, {&RewardAdUnitId, "rewarded"},
                                   {&BannerAdUnitId, "banner"}, {&MRecAdUnitId, "bottom MREC"},
                                   {&MRecAdUnitId_Top, "top MREC"}, {&AppOpenAdUnitId, "app-open"}})
        if (id->empty()) missing += std::string(missing.empty() ? "" : ", ") + name;
    if (!missing.empty()) eng::Log::Warning("ads: the build names no unit for: " + missing + "; those ads never show");
}

AdMediationMgr& AdMediationMgr::Instance() {
    return eng::Lazy<AdMediationMgr>::Get();
}

AdMediationMgr* AdMediationMgr::Mgr() {
    // The Exists test comes first because Instance would create the manager, which a late report
    // must not do.
    return eng::Lazy<AdMediationMgr>::Exists() ? &Instance() : nullptr;
}

void AdMediationMgr::Init() {
    auto service = Service();
    service->SetHasUserConsent(true);
    service->SetIsAgeRestrictedUser(false);
    service->SetDoNotSell(false);
    if (AppKey.empty()) Note(saidNoKey_, "ads: the build has no ad service key; the service may refuse to start");
    std::function<void()> initialised;
    // Only the first Init passes a callback and starts the 10 second check. Later calls still send
    // the flags and Initialize, but with an empty callback.
    if (!initRequested_) {
        initRequested_ = true;
        initialised = OnMgr([](AdMediationMgr& mgr) { mgr.OnInitialised(); });
        eng::Tweens::DelayedCall(kStartWarningSeconds, [] {
            AdMediationMgr* mgr = Mgr();
            if (mgr && !mgr->SdkInited)
                mgr->Note(mgr->saidNotStarted_, "ads: the ad service has not started; no ad shows until it does");
        });
    }
    service->Initialize(AppKey, std::move(initialised));
}

void AdMediationMgr::OnInitialised() {
    // A service that reports its start again must not set every unit up twice.
    if (unitsSetUp_) return;
    unitsSetUp_ = true;
    // This must be set before the SetUp calls: SetUpRewarded and SetUpAppOpen end with a load, and
    // both loads return at once while SdkInited is false.
    SdkInited = true;
    SetUpRewarded();
    SetUpInterstitial();
    SetUpBanner();
    SetUpMrecs();
    // The first interstitial load waits one second and happens here only if the remote config
    // value is 1 by then. This is why SetUpInterstitial registers callbacks but loads nothing.
    eng::Tweens::DelayedCall(kFirstInterstitialDelay, [] {
        if (RemoteConfigMgr::Instance().ShowPopAdRemoteConfig() != 1) return;
        if (AdMediationMgr* mgr = Mgr()) mgr->LoadInterstitial();
    });
    SetUpAppOpen();
}

// Ties one rewarded request to its three one-shot callbacks: shown runs EventRewardShow, the
// reward runs EventRewarded, and closing runs EventClosedAd.
void AdMediationMgr::SetUpRewarded() {
    AdUnitCallbacks c = WatchLoads(AdFormat::Rewarded, &AdMediationMgr::rewardRetry_);
    c.displayed = OnMgr([](AdMediationMgr& mgr, const std::string&) {
        RunOnce(mgr.EventRewardShow);
        GameLogEventMgr::Instance().Ads_Rew_Total_Show();
    });
    c.displayFailed = OnMgr([](AdMediationMgr& mgr, const std::string&, const AdError&) {
        // The ad never showed: nothing of this request may run on a later show.
        mgr.ClearRewardedCallbacks();
        mgr.LoadRewardedAd();
    });
    c.rewardReceived = OnMgr([](AdMediationMgr& mgr, const std::string&, const AdReward&) {
        RunOnce(mgr.EventRewarded);
        GameLogEventMgr::Instance().Ads_Rew_Total_Finish();
    });
    c.hidden = OnMgr([](AdMediationMgr& mgr, const std::string&) {
        mgr.LoadRewardedAd();
        // The clear has to come before EventClosedAd runs. That callback may bind a new request,
        // and clearing afterwards would wipe the new EventRewarded.
        mgr.EventRewarded = nullptr;  // a reward reported after the close is not paid
        RunOnce(mgr.EventClosedAd);
    });
    c.revenuePaid = OnMgr([](AdMediationMgr& mgr, const std::string& id, const AdImpressionData& impression) {
        FirebaseEventMgr::Instance().OnAdRevenuePaidEvent(id, impression);
        mgr.ReportAdRevenue(impression, AdRevenueType::Rewarded);
        FirebaseEventMgr::Instance().LogValue("fb_ads_rewF", impression.revenue);
    });
    if (!RewardAdUnitId.empty()) Service()->SetCallbacks(RewardAdUnitId, std::move(c));
    LoadRewardedAd();
}

void AdMediationMgr::SetUpInterstitial() {
    AdUnitCallbacks c = WatchLoads(AdFormat::Interstitial, &AdMediationMgr::popRetry_);
    c.displayFailed = OnMgr([](AdMediationMgr& mgr, const std::string&, const AdError&) { mgr.LoadInterstitial(); });
    c.hidden = OnMgr([](AdMediationMgr& mgr, const std::string&) { mgr.LoadInterstitial(); });
    // Both interstitial clocks restart when the ad is really on screen, not when it is asked for,
    // so a failed show leaves them running. No manager is needed, hence no OnMgr.
    c.displayed = [](const std::string&) {
        GameLogEventMgr::Instance().Ads_Pop_Total_Real();
        if (AdsShowManager* ads = AdsShowManager::adsMgr) ads->SetPopAdWaitedTime(0);
        UIStart::SetAdsClockTime(0);
    };
    c.revenuePaid = OnMgr([](AdMediationMgr& mgr, const std::string& id, const AdImpressionData& impression) {
        FirebaseEventMgr& firebase = FirebaseEventMgr::Instance();
        firebase.OnAdRevenuePaidEvent(id, impression);
        mgr.ReportAdRevenue(impression, AdRevenueType::Interstitial);
        firebase.LogValue("fb_ads_popR", impression.revenue);
        // While LoginDays24Hours is 0 the same revenue is logged a second time under its own event
        // name.
        if (PlayerPrefsManager::Instance().LoginDays24Hours() == 0)
            firebase.LogValue("fb_ads_popR_in24", impression.revenue);
    });
    if (!PopAdUnitId.empty()) Service()->SetCallbacks(PopAdUnitId, std::move(c));
}

void AdMediationMgr::SetUpBanner() {
    if (BannerAdUnitId.empty()) return;
    auto service = Service();
    service->CreateView(AdFormat::Banner, BannerAdUnitId, AdViewPosition::BottomCenter);
    // The colour is chosen once, at set-up: 18:59 gives white and 19:00 gives black, and a later
    // change of hour does not alter it.
    service->SetViewBackgroundColor(BannerAdUnitId, AdBgMgr::IsDaytime(eng::Clock::Now().hour) ? eng::Color(1, 1, 1, 1) : eng::Color(0, 0, 0, 1));
    AdUnitCallbacks c;
    c.clicked = [](const std::string&) {
        GameLogEventMgr::Instance().BannerClick();
        AppMetricaEventMgr::StaticLogEvent("am_ads_ban_click");
        FirebaseEventMgr::Instance().LogFirebaseAnalytics("fir_ads_ban_click");
        GameLogEventMgr::Instance().AddEvent("flu_ads_ban_click", "", "");
    };
    c.revenuePaid = OnMgr([](AdMediationMgr& mgr, const std::string& id, const AdImpressionData& impression) {
        FirebaseEventMgr::Instance().OnAdRevenuePaidEvent(id, impression);
        mgr.ReportAdRevenue(impression, AdRevenueType::Banner);
        FirebaseEventMgr::Instance().LogValue("fb_ads_ban_click", impression.revenue);
    });
    service->SetCallbacks(BannerAdUnitId, std::move(c));
    // Honours a ShowBanner made before the service was up. It comes last, so the view and its
    // callbacks exist before the banner shows.
    if (bannerWanted_) service->Show(BannerAdUnitId);
}

void AdMediationMgr::SetUpMrecs() {
    auto service = Service();
    // The two units differ only in id and position. Nothing is loaded or shown by this class until
    // LoadMrec and ShowMRecAd are called.
    for (const auto& [id, position] : {std::pair{MRecAdUnitId, AdViewPosition::BottomCenter},
                                       std::pair{MRecAdUnitId_Top, AdViewPosition::TopCenter}}) {
        if (id.empty()) continue;
        service->CreateView(AdFormat::Mrec, id, position);
        AdUnitCallbacks c;
        c.revenuePaid = OnMgr([](AdMediationMgr& mgr, const std::string& unit, const AdImpressionData& impression) {
            mgr.ReportAdRevenue(impression, AdRevenueType::Mrec);
            FirebaseEventMgr::Instance().OnAdRevenuePaidEvent(unit, impression);
        });
        service->SetCallbacks(id, std::move(c));
    }
}

void AdMediationMgr::SetUpAppOpen() {
    if (AppOpenAdUnitId.empty()) return;
    AdUnitCallbacks c;
    c.revenuePaid = OnMgr([](AdMediationMgr& mgr, const std::string& id, const AdImpressionData& impression) {
        FirebaseEventMgr::Instance().OnAdRevenuePaidEvent(id, impression);
        mgr.ReportAdRevenue(impression, AdRevenueType::Other);
        FirebaseEventMgr::Instance().LogValue("fb_ads_openR", impression.revenue);
    });
    c.displayed = [](const std::string&) { GameLogEventMgr::Instance().OpenAd_Show_Total(); };
    // Closing loads the next app-open ad. This unit has no Retry state; its loads go straight to
    // the service.
    c.hidden = OnMgr([](AdMediationMgr& mgr, const std::string&) { mgr.LoadAppOpen(); });
    Service()->SetCallbacks(AppOpenAdUnitId, std::move(c));
    LoadAppOpen();
}

// Interstitial and rewarded loads all pass through here. A request made during a back-off is
// dropped, not queued, since the pending retry will do the load.
void AdMediationMgr::Load(AdFormat format, const std::string& adUnitId, Retry& retry) {
    // Before the service's start nothing can load; the start loads what it needs.
    if (adUnitId.empty() || !SdkInited) return;
    // A retry is already waiting: asking again sooner would undo the back-off.
    if (retry.waiting) return;
    Service()->Load(format, adUnitId);
}

// The Retry is named by pointer to member, not by reference, because the callbacks may outlive
// this manager and apply it to the one they find.
AdUnitCallbacks AdMediationMgr::WatchLoads(AdFormat format, Retry AdMediationMgr::*retry) {
    AdUnitCallbacks c;
    // Resetting the whole struct puts the next failure back to a 2 second wait, allows a new log
    // line, and makes a retry timer still pending do nothing.
    c.loaded = OnMgr([retry](AdMediationMgr& mgr, const std::string&) { mgr.*retry = {}; });
    c.loadFailed = OnMgr([format, retry](AdMediationMgr& mgr, const std::string& id, const AdError& error) {
        mgr.LoadFailed(format, id, retry, error);
    });
    return c;
}

void AdMediationMgr::LoadFailed(AdFormat format, const std::string& adUnitId, Retry AdMediationMgr::*which,
                                const AdError& error) {
    Retry& retry = this->*which;
    ++retry.failures;
    // The delay doubles with each failure in a row: 2, 4, 8, 16, 32, then 64 seconds. The seventh
    // gives 1 << 7 = 128, cut to 64; holding the exponent at 7 keeps the shift from overflowing
    // however long the failures go on.
    retry.delay = std::min(kMaxRetrySeconds, static_cast<float>(1 << std::min(retry.failures, 7)));
    retry.waiting = true;
    Note(retry.said, "ads: the " + std::string(AdFormatName(format)) + " unit " + adUnitId + " did not load (" +
                         std::to_string(error.code) + " " + error.message + "); trying again after 2 s, then less often");
    eng::Tweens::DelayedCall(retry.delay, [which, format, adUnitId] {
        AdMediationMgr* mgr = Mgr();
        // A load that succeeded in the meantime has cleared waiting, so there is nothing left to
        // retry. Otherwise the flag must be lowered before Load, which returns early while it is
        // set.
        if (!mgr || !(mgr->*which).waiting) return;
        (mgr->*which).waiting = false;
        mgr->Load(format, adUnitId, mgr->*which);
    });
}

// With no ad ready this only asks for a load; that ad does not show by itself when it arrives, so
// the caller has to ask again.
void AdMediationMgr::ShowInterstitial() {
    if (InterstitialReady())
        Service()->Show(PopAdUnitId);
    else
        LoadInterstitial();
}

bool AdMediationMgr::InterstitialReady() const {
    return !PopAdUnitId.empty() && Service()->IsReady(PopAdUnitId);
}

void AdMediationMgr::LoadInterstitial() {
    Load(AdFormat::Interstitial, PopAdUnitId, popRetry_);
}

void AdMediationMgr::ShowRewardedAd() {
    if (!IsRewardVideoReady()) {
        // EventClosedAd is dropped without running, so a caller that waits for the close should
        // check IsRewardVideoReady first.
        ClearRewardedCallbacks();
        return;
    }
    Service()->Show(RewardAdUnitId);
}

bool AdMediationMgr::IsRewardVideoReady() const {
    return !RewardAdUnitId.empty() && Service()->IsReady(RewardAdUnitId);
}

void AdMediationMgr::LoadRewardedAd() {
    Load(AdFormat::Rewarded, RewardAdUnitId, rewardRetry_);
}

void AdMediationMgr::ShowBanner() {
    bannerWanted_ = true;
    // Before the service is up the banner unit does not exist yet; it shows once it is made.
    if (unitsSetUp_ && !BannerAdUnitId.empty()) Service()->Show(BannerAdUnitId);
}

void AdMediationMgr::HideBanner() {
    // Before set-up this only withdraws the wish, so SetUpBanner will leave the banner unshown.
    bannerWanted_ = false;
    if (unitsSetUp_ && !BannerAdUnitId.empty()) Service()->Hide(BannerAdUnitId);
}

void AdMediationMgr::LoadMrec() {
    if (!unitsSetUp_) return;
    for (const std::string& id : {MRecAdUnitId_Top, MRecAdUnitId})
        if (!id.empty()) Service()->Load(AdFormat::Mrec, id);
}

// Unlike ShowBanner, a call before set-up is not remembered and has to be made again.
void AdMediationMgr::ShowMRecAd(bool inBottom) {
    const std::string& id = inBottom ? MRecAdUnitId : MRecAdUnitId_Top;
    if (unitsSetUp_ && !id.empty()) Service()->Show(id);
}

void AdMediationMgr::HideMRecAd() {
    if (!unitsSetUp_) return;
    // Both positions are hidden, so the caller need not know which one was showing.
    for (const std::string& id : {MRecAdUnitId, MRecAdUnitId_Top})
        if (!id.empty()) Service()->Hide(id);
}

bool AdMediationMgr::AppOpenReady() const {
    return !AppOpenAdUnitId.empty() && Service()->IsReady(AppOpenAdUnitId);
}

void AdMediationMgr::ShowAppOpen() {
    if (!AppOpenAdUnitId.empty()) Service()->Show(AppOpenAdUnitId);
}

void AdMediationMgr::LoadAppOpen() {
    if (AppOpenAdUnitId.empty() || !SdkInited) return;
    Service()->Load(AdFormat::AppOpen, AppOpenAdUnitId);
}

// Sends one impression to the analytics service as a full record, then logs its network and DSP
// names to Firebase. The currency is always written as USD, and the unit id also fills the name
// field.
void AdMediationMgr::ReportAdRevenue(const AdImpressionData& adInfo, AdRevenueType adType) {
    AdRevenueRecord record;
    record.revenue = adInfo.revenue;
    record.currency = "USD";
    record.adType = adType;
    record.adNetwork = adInfo.networkName;
    record.adUnitId = adInfo.adUnitIdentifier;
    record.adUnitName = adInfo.adUnitIdentifier;
    record.adPlacementId = adInfo.placement;
    record.adPlacementName = adInfo.adFormat;
    record.precision = adInfo.revenuePrecision;
    BufferedAnalyticsService::Current()->ReportAdRevenue(record);
    FirebaseEventMgr& firebase = FirebaseEventMgr::Instance();
    firebase.LogFirebaseAnalytics("fb_ads_revenue_network", "default", adInfo.networkName);
    firebase.LogFirebaseAnalytics("fb_ads_revenue_dspName", "default", adInfo.dspName);
    // Waterfall details are optional in an impression, so they are read only when present.
    if (adInfo.waterfall) {
        firebase.LogFirebaseAnalytics("fb_ads_revenue_waterfall", "default", adInfo.waterfall->name);
        firebase.LogFirebaseAnalytics("fb_ads_revenue_waterfall_test", "default", adInfo.waterfall->testName);
    }
}

float AdMediationMgr::RetryDelay(const std::string& adUnitId) const {
    // Any id other than the rewarded one reads the interstitial's state. After a third failure in
    // a row the result is 8.
    const Retry& retry = adUnitId == RewardAdUnitId ? rewardRetry_ : popRetry_;
    return retry.waiting ? retry.delay : 0.0f;
}

// The three belong to one request and are cleared together, without running, so that none can fire
// for a later ad.
void AdMediationMgr::ClearRewardedCallbacks() {
    EventRewardShow = nullptr;
    EventRewarded = nullptr;
    EventClosedAd = nullptr;
}

// The caller's flag decides how often a line appears. Retry::said is reset by a successful load,
// so each new run of failures logs once; the key and start flags are not reset, so those lines
// appear once per manager.
void AdMediationMgr::Note(bool& said, const std::string& line) {
    if (said) return;
    said = true;
    eng::Log::Warning(line);
}
