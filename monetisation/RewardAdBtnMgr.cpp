/*
 * Runs each rewarded-ad button as a two-state machine. While not ready, its physics steps poll for
 * a loaded ad; once ready, polling stops and clicks are taken. An accepted click runs the panel's
 * hooks and goes through AdsShowManager, whose close callback returns the button to not ready. The
 * subclasses supply the two looks, and one of them can pay with a ticket before the ad path is
 * reached. The plain base button has no such states and talks to the mediation layer directly.
 */
#include "monetisation/RewardAdBtnMgr.h"

#include "core/PlayerPrefsManager.h"
#include "core/RemoteConfigMgr.h"
#include "core/UIEventManager.h"
#include "engine/core/Time.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "monetisation/AdMediationMgr.h"
#include "monetisation/AdsShowManager.h"

namespace {
// Seconds between two readiness checks; set above it, the next physics step checks.
constexpr float kJudgeSpace = 1.0f;
constexpr float kJudgeAtOnce = 1.5f;
}  // namespace

// ---- the plain button

bool RewardBase::IsRewardAdReady() {
    return AdMediationMgr::Instance().IsRewardVideoReady() &&
           RemoteConfigMgr::Instance().ShowRewardAdRemoteConfig() == 1;
}

// Binds one click source only, since binding both could run OnClickBtn twice for one tap. The
// callback tests its reference first, because the click source may outlive the button.
void RewardBase::Start() {
    eng::Ref<RewardBase> self(this);
    auto click = [self] {
        if (self) self->OnClickBtn();
    };
    if (IsButtonSelf) {
        if (auto* button = GetComponent<eng::Button>()) button->onClick.AddListener(click);
        return;
    }
    UIEventManager::Get(gameObject())->OnClick = [click](eng::GameObject*) { click(); };
}

// ClickDelegate runs here even when no ad is ready, unlike in the watching buttons. The grant is
// assigned before the ad is shown so that the reward report finds it, and it replaces the handler
// set before.
void RewardBase::OnClickBtn() {
    if (ClickDelegate) ClickDelegate();
    if (!IsRewardAdReady()) return;
    AdMediationMgr& mediation = AdMediationMgr::Instance();
    mediation.EventRewarded = RewardDelegate;
    mediation.ShowRewardedAd();
}

// ---- what the watching buttons share

void RewardWatchingButton::OnEnable() {
    JudgeSpaceTime = kJudgeAtOnce;
}

// A fresh or reset button starts at 1.5, so its first step is already past 1.0 and checks at once;
// later checks start from 0 and come about a second apart. The look and the flag change before
// LoadedDelegate, so that hook sees a ready button.
void RewardWatchingButton::FixedUpdate() {
    if (RewardAdReady) return;
    JudgeSpaceTime += eng::Time::fixedDeltaTime();
    OnWatchStep();
    if (JudgeSpaceTime <= kJudgeSpace) return;
    JudgeSpaceTime = 0;
    if (!IsRewardAdReady()) return;
    ShowReadyLook();
    RewardAdReady = true;
    if (LoadedDelegate) LoadedDelegate();
}

void RewardWatchingButton::OnClickBtn() {
    if (!RewardAdReady) return;
    if (ClickDelegate) ClickDelegate();
    if (TryClickDelegate && !TryClickDelegate()) return;
    ShowAd();
}

void RewardWatchingButton::SetRewardBtnEnable() {
    ResetToLoading();
}

// Touches neither the ready flag nor the timer, so polling and clicks go on as before.
void RewardWatchingButton::SetRewardBtnDisable() {
    ShowLoadingLook();
}

void RewardWatchingButton::ResetToLoading() {
    RewardAdReady = false;
    ShowLoadingLook();
    JudgeSpaceTime = kJudgeAtOnce;
}

void RewardWatchingButton::ShowAd() {
    AdsShowManager* ads = AdsShowManager::adsMgr;
    // Read before the show call, because showing an ad may use it up and a later answer would be
    // wrong.
    const bool loaded = AdMediationMgr::Instance().IsRewardVideoReady();
    if (ads) {
        eng::Ref<RewardWatchingButton> self(this);
        ads->ShowReward(ShowDelegate,
                        [self] {
                            // The button can be destroyed while the ad covers the screen, so the
                            // reference is tested first. The reset precedes CloseDelegate, which
                            // may then change the look again.
                            if (!self) return;
                            self->ResetToLoading();
                            if (self->CloseDelegate) self->CloseDelegate();
                        },
                        RewardDelegate);
    }
    // The ad another panel used meanwhile, or no ad layer in this scene: wait for the next ad.
    if (!loaded || !ads) ResetToLoading();
}

// ---- dots

void RewardAdBtnMgr::ShowLoadingLook() {
    if (DotAnimation) DotAnimation->Show();
}

void RewardAdBtnMgr::ShowReadyLook() {
    if (DotAnimation) DotAnimation->Hide();
}


// ---- alpha pulse and skip tickets

void RewardAdsBtnBaseAlphaAni::Awake() {
    // A layout that leaves the pulse unnamed pulses with the one on the button itself, if any.
    if (!AlphaAnimation) AlphaAnimation = GetComponent<AlphaLoopAni>();
}

// Unlike the dots, this kind forgets a ready ad whenever it is enabled and has to see one again.
void RewardAdsBtnBaseAlphaAni::OnEnable() {
    RewardWatchingButton::OnEnable();
    RewardAdReady = false;
    ShowLoadingLook();
}

// A ticket pays at once, whether or not an ad is ready, and skips ClickDelegate and
// TryClickDelegate. With 3 tickets a click leaves 2 and runs the grant; with 0 it takes the ad
// path.
void RewardAdsBtnBaseAlphaAni::OnClickBtn() {
    PlayerPrefsManager& prefs = PlayerPrefsManager::Instance();
    if (prefs.SkipRewardAdTicketCount() >= 1) {
        prefs.SetSkipRewardAdTicketCount(prefs.SkipRewardAdTicketCount() - 1);
        if (RewardDelegate) RewardDelegate();
        return;
    }
    RewardWatchingButton::OnClickBtn();
}

void RewardAdsBtnBaseAlphaAni::ShowLoadingLook() {
    if (AlphaAnimation) AlphaAnimation->StartAnimation();
}

void RewardAdsBtnBaseAlphaAni::ShowReadyLook() {
    if (AlphaAnimation) AlphaAnimation->StopAnimation();
}


// ---- the gem shop's spinner

void GemAdsReward::OnEnable() {
    RewardAdReady = false;
    ShowLoadingLook();
    RewardWatchingButton::OnEnable();
}

void GemAdsReward::ShowLoadingLook() {
    if (LoadingTrf) LoadingTrf->gameObject()->SetActive(true);
    if (CountTextObj) CountTextObj->SetActive(false);
}

void GemAdsReward::ShowReadyLook() {
    if (LoadingTrf) LoadingTrf->gameObject()->SetActive(false);
    if (CountTextObj) CountTextObj->SetActive(true);
}

// Turns only while not ready, because FixedUpdate returns before this hook afterwards.
void GemAdsReward::OnWatchStep() {
    if (LoadingTrf) LoadingTrf->Rotate(eng::Vector3(0, 0, kSpinDegreesPerStep));
}

CARLOT_REGISTER_COMPONENT(RewardBase, .Field("IsButtonSelf", &RewardBase::IsButtonSelf))
CARLOT_REGISTER_COMPONENT(RewardAdBtnMgr, .Field("IsButtonSelf", &RewardAdBtnMgr::IsButtonSelf)
                                              .Field("DotAnimation", &RewardAdBtnMgr::DotAnimation))
CARLOT_REGISTER_COMPONENT(RewardAdsBtnBaseAlphaAni,
                          .Field("IsButtonSelf", &RewardAdsBtnBaseAlphaAni::IsButtonSelf)
                              .Field("AlphaAnimation", &RewardAdsBtnBaseAlphaAni::AlphaAnimation))
CARLOT_REGISTER_COMPONENT(GemAdsReward, .Field("IsButtonSelf", &GemAdsReward::IsButtonSelf)
                                            .Field("LoadingTrf", &GemAdsReward::LoadingTrf)
                                            .Field("CountTextObj", &GemAdsReward::CountTextObj))
