/*
 * Keeps two capped clocks and turns the game's ad requests into calls on the mediation layer. Each
 * interstitial request passes PassesRequestGate first; after that the entry points differ in
 * whether they wait for the interval, open the notice panel or show at once. The notice path ends
 * in ShowPopAdAct, which does not pass the gate again. Update also keeps the banner strip in step
 * with the banner conditions, and a long loss of focus reloads the interstitial and rewarded ads.
 */
#include "monetisation/AdsShowManager.h"

#include <utility>

#include "core/AnalyticsManager.h"
#include "core/AppInit.h"
#include "core/GameLogEventMgr.h"
#include "core/PlayerPrefsManager.h"
#include "core/RemoteConfigMgr.h"
#include "core/UIManager.h"
#include "engine/core/Time.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/PlayerPrefs.h"
#include "monetisation/AdMediationMgr.h"
#include "park/MergeCarUpgradeMgr.h"
#include "road/MissionMgr.h"

namespace {

// The clocks stop growing this far past the interval.
constexpr float kClockHeadroom = 10;
constexpr int kReloadAfterSeconds = 600;
constexpr const char* kNoticePanel = "UIAdsShowTip";

RemoteConfigMgr& Remote() {
    return RemoteConfigMgr::Instance();
}

AdMediationMgr& Mediation() {
    return AdMediationMgr::Instance();
}

// While one of these views is on top, Update leaves the strip as it is. Under any other view a
// strip hidden by hand is re-evaluated in the next frame and may come back.
bool OwnsBannerStripView(const std::string& top) {
    return top == "UICollection" || top == "UIMonsterCollection" || top == "UIInformation";
}

}  // namespace

void AdsShowManager::Awake() {
    adsMgr = this;
}

void AdsShowManager::Start() {
    Mediation().Init();
    popAdWaitedTime_ = 0;
    fakePopAdWaitedTime_ = 0;
}

void AdsShowManager::Update() {
    const float dt = eng::Time::deltaTime();
    // The interval is read again each frame, so a changed remote setting takes effect at once.
    // With an interval of 60 a clock stops growing once it reaches 70. The cap keeps the cut in
    // DecPopAdWaitedTime meaningful after a long stretch without ads.
    const float cap = PopAdSpaceTime() + kClockHeadroom;
    if (popAdWaitedTime_ < cap) popAdWaitedTime_ += dt;
    if (fakePopAdWaitedTime_ < cap) fakePopAdWaitedTime_ += dt;

    AppInit* app = AppInit::Instance();
    if (!app || !app->GameEntered() || !AnalyticsManager::FirebaseRetchToTheEnd()) return;
    if (OwnsBannerStripView(UIManager::TopUI())) return;
    ShowBannerBG();
}

void AdsShowManager::OnApplicationFocus(bool focused) {
    if (!focused) {
        LostFocusTime = GameTime();
        return;
    }
    // Gaining focus without an earlier loss, as can happen at launch, measures nothing.
    if (!LostFocusTime) return;
    const int away = static_cast<int>(GameTime().GetTimeSpaceSecond(*LostFocusTime));
    if (away >= kReloadAfterSeconds) ReloadAds();
    // Cleared on every return, long or short, so that one absence is measured only once.
    LostFocusTime.reset();
}

float AdsShowManager::PopAdSpaceTime() const {
    return static_cast<float>(Remote().PopAdSpace());
}

float AdsShowManager::PopAdSpaceTimeOnFail() const {
    return static_cast<float>(Remote().cfg_popTime_failMax_s());
}

float AdsShowManager::DecTimeInWatchedRewardAd() const {
    return static_cast<float>(Remote().RewardAdReduceTime());
}

int AdsShowManager::PopAdRequestedTimes() {
    return eng::PlayerPrefs::GetInt("PopAdRequestedTimes", 0);
}

void AdsShowManager::SetPopAdRequestedTimes(int value) {
    eng::PlayerPrefs::SetInt("PopAdRequestedTimes", value);
}

int AdsShowManager::EnableShowAds() {
    return eng::PlayerPrefs::GetInt("EnableShowAds", 1);
}

void AdsShowManager::SetEnableShowAds(int value) {
    eng::PlayerPrefs::SetInt("EnableShowAds", value);
}

bool AdsShowManager::AdsFree() const {
    if (PlayerPrefsManager::Instance().AdsFree() == 1) return true;
    return EnableShowAds() == 0;
}

// Has a lasting side effect, as the saved counter rises on each call, so an entry point must call
// it exactly once per request.
bool AdsShowManager::PassesRequestGate() {
    // Every request counts, also one a later test stops.
    const int requests = PopAdRequestedTimes() + 1;
    SetPopAdRequestedTimes(requests);
    if (MergeCarUpgradeMgr::Instance().MergedOutCarMaxLv() < Remote().cfg_1stPop_interrupt_enableMaxCar())
        return false;
    // With a setting of 3 the first two requests are refused and the third may pass. Requests made
    // while the car level was too low have counted towards this as well.
    if (requests < Remote().Cfg_1stPop_Interrupt()) return false;
    // The setting is in minutes and the recorded time in seconds: 5 minutes refuses up to 299
    // seconds and lets 300 through.
    if (static_cast<double>(Remote().ads_1stPopTime_mn()) * 60.0 > static_cast<double>(AppInit::RecordedSeconds()))
        return false;
    if (AdsFree()) return false;
    return Remote().ShowPopAdRemoteConfig() != 0;
}

// Uses its own clock, so the total rises at most once per interval whether or not an ad was shown.
// A request that comes too early leaves the clock running.
void AdsShowManager::CountOpportunity(float interval) {
    if (fakePopAdWaitedTime_ < interval) return;
    fakePopAdWaitedTime_ = 0;
    GameLogEventMgr::Instance().Ads_Pop_Total();
}

void AdsShowManager::ShowInterstitial() {
    if (!PassesRequestGate()) return;
    const float interval = PopAdSpaceTime();
    // The interval clock is not reset here, because asking for an ad does not prove that one was
    // displayed.
    if (popAdWaitedTime_ >= interval) Mediation().ShowInterstitial();
    CountOpportunity(interval);
}

// Follows ShowInterstitial, but holds both clocks against the interval for failed levels.
void AdsShowManager::ShowPopAdOnFaile() {
    if (!PassesRequestGate()) return;
    const float interval = PopAdSpaceTimeOnFail();
    if (popAdWaitedTime_ >= interval) Mediation().ShowInterstitial();
    CountOpportunity(interval);
}

// Ignores the interval and counts every request that passes the gate, leaving both clocks
// untouched.
void AdsShowManager::ShowPopAdDirectly() {
    if (!PassesRequestGate()) return;
    Mediation().ShowInterstitial();
    GameLogEventMgr::Instance().Ads_Pop_Total();
}

void AdsShowManager::ShowPopAdWithLoad() {
    if (!PassesRequestGate()) return;
    const float interval = PopAdSpaceTime();
    // The notice opens only when an ad is already loaded, so the player is not told of one that
    // cannot follow.
    if (popAdWaitedTime_ >= interval && Mediation().InterstitialReady()) UIManager::ShowUI(kNoticePanel);
    CountOpportunity(interval);
}

// The notice skips the interval here, but the opportunity count still keeps to it.
void AdsShowManager::ShowPopAdWithLoadDirectly() {
    if (!PassesRequestGate()) return;
    if (Mediation().InterstitialReady()) UIManager::ShowUI(kNoticePanel);
    CountOpportunity(PopAdSpaceTime());
}

// Counts no opportunity itself; ShowPopAdAct adds to the total when the notice leads on to the ad.
void AdsShowManager::ShowPopAdWithLoadInGame() {
    if (!PassesRequestGate()) return;
    if (Mediation().InterstitialReady()) UIManager::ShowUI(kNoticePanel);
}

// The request that opened the notice has already passed the gate; passing it again would count
// that request twice.
void AdsShowManager::ShowPopAdAct() {
    Mediation().ShowInterstitial();
    GameLogEventMgr::Instance().Ads_Pop_Total();
}

bool AdsShowManager::BannerPlayTimeReached() const {
    // The setting is in minutes and may be a fraction: 2.5 means 150 recorded seconds.
    return static_cast<float>(AppInit::RecordedSeconds()) >= Remote().cfg_banner_enable_mn() * 60.0f;
}

bool AdsShowManager::EnableShowBanner() const {
    return BannerPlayTimeReached() && PlayerPrefsManager::Instance().AdsFree() == 0 &&
           Remote().ShowBannerRemoteConfig() == 1;
}

void AdsShowManager::StartBanner(bool /*showSmartBanner*/) {
    if (!BannerPlayTimeReached() || PlayerPrefsManager::Instance().AdsFree() == 1 ||
        Remote().ShowBannerRemoteConfig() == 0)
        return;
    Mediation().ShowBanner();
    ShowedBanner = true;
}

void AdsShowManager::ShowBannerBG() {
    if (!BannerBG) return;
    const bool shown = EnableShowBanner();
    // This runs every frame from Update, so the state is compared first and SetActive is called
    // only on a change.
    if (BannerBG->activeSelf() != shown) BannerBG->SetActive(shown);
}

void AdsShowManager::HideBannerBG() {
    if (BannerBG && BannerBG->activeSelf()) BannerBG->SetActive(false);
}

void AdsShowManager::HideSmartBanner() {
    if (AdsFree() || Remote().ShowBannerRemoteConfig() == 0) return;
    Mediation().HideBanner();
}

void AdsShowManager::DestroySmartBanner() {
    Mediation().HideBanner();
}

void AdsShowManager::LoadMrec() {
    if (!AdsFree()) Mediation().LoadMrec();
}

void AdsShowManager::ShowMrec(bool inBottom) {
    if (AdsFree() || !BannerPlayTimeReached()) return;
    Mediation().ShowMRecAd(inBottom);
}

void AdsShowManager::HideMrec() {
    Mediation().HideMRecAd();
}

void AdsShowManager::ShowMrecOnly(bool inBottom) {
    HideSmartBanner();
    HideBannerBG();
    LoadMrec();
    ShowMrec(inBottom);
}

void AdsShowManager::HideMrecOnly() {
    // StartBanner and ShowBannerBG apply their own conditions, so closing a panel does not bring a
    // banner to a player who is not due one.
    StartBanner(false);
    ShowBannerBG();
    HideMrec();
}

void AdsShowManager::ShowReward(std::function<void()> eventRewardShow, std::function<void()> eventClosedAd,
                                std::function<void()> eventRewarded) {
    AdMediationMgr& mediation = Mediation();
    // The three handlers are set before the ad is asked for, so one that fires during the call is
    // already in place. They replace those of an earlier request.
    mediation.EventRewarded = [rewarded = std::move(eventRewarded)] {
        if (rewarded) rewarded();
        // The manager is looked up when the reward arrives rather than captured, since its scene
        // may have gone while the ad was playing.
        if (AdsShowManager* ads = adsMgr) ads->DecPopAdWaitedTime();
        MissionMgr::Instance().UpdateMissionProgress(MissionType::watchAds, 1);
    };
    mediation.EventRewardShow = [show = std::move(eventRewardShow)] {
        if (show) show();
    };
    mediation.EventClosedAd = [closed = std::move(eventClosedAd)] {
        if (closed) closed();
    };
    mediation.ShowRewardedAd();
}

// Takes the cut off both clocks but not below zero. With an interval of 60, a clock at 70 and a
// cut of 30, the clock falls to 40 and the next timed interstitial is 20 seconds away.
void AdsShowManager::DecPopAdWaitedTime() {
    const float cut = DecTimeInWatchedRewardAd();
    popAdWaitedTime_ = popAdWaitedTime_ - cut > 0 ? popAdWaitedTime_ - cut : 0;
    fakePopAdWaitedTime_ = fakePopAdWaitedTime_ - cut > 0 ? fakePopAdWaitedTime_ - cut : 0;
}

void AdsShowManager::ReloadAds() {
    Mediation().LoadInterstitial();
    Mediation().LoadRewardedAd();
}

CARLOT_REGISTER_COMPONENT(AdsShowManager, .Field("BannerBG", &AdsShowManager::BannerBG))
