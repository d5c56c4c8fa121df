#pragma once
// The rewarded-ad buttons of every panel. The panel sets RewardDelegate (its grant) and a few
// optional hooks; the button then watches for a loaded ad by itself, shows a loading look until
// one is there, shows the ad through the ad layer and pays through RewardDelegate once the ad
// rewards the player.
#include <functional>

#include "core/AlphaLoopAni.h"
#include "core/DotAnimation.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

// The plain button: a click shows a loaded ad straight through the ad wrapper and pays from its
// reward report; it moves neither the interstitial clocks nor the watched-ads missions.
class RewardBase : public eng::Behaviour {
public:
    // True: the click comes from the Button widget on the object; false: from its click relay.
    bool IsButtonSelf = false;
    // The button has seen a loaded ad and takes clicks.
    bool RewardAdReady = false;
    // Run first on an accepted click.
    std::function<void()> ClickDelegate;
    // The grant: run when the ad rewards the player (or a skip ticket is spent).
    std::function<void()> RewardDelegate;

    // A rewarded ad is loaded and the remote switch allows rewarded ads.
    static bool IsRewardAdReady();

    // Back to the loading look (not ready, watching again); the loading look alone.
    virtual void SetRewardBtnEnable() {}
    virtual void SetRewardBtnDisable() {}

    void Start() override;
    // What a click does; the click binding calls it.
    virtual void OnClickBtn();
};

// What the three watching kinds share: the once-a-second readiness check in the physics step, the
// show through the ad layer and the reset when the ad closes.
class RewardWatchingButton : public RewardBase {
public:
    float JudgeSpaceTime = 0;
    std::function<void()> ShowDelegate;
    std::function<void()> LoadedDelegate;
    std::function<void()> CloseDelegate;
    // Asked after ClickDelegate; false cancels the click before any ad.
    std::function<bool()> TryClickDelegate;

    void OnEnable() override;
    void FixedUpdate() override;
    void OnClickBtn() override;
    // The dots and the pulse: back to loading, or the loading look alone.
    void SetRewardBtnEnable() override;
    void SetRewardBtnDisable() override;

protected:
    // Not ready, loading look on, the next check on the next physics step.
    void ResetToLoading();
    // Shows the ad through the ad layer; a click that finds the ad gone puts the button back into
    // its loading look.
    void ShowAd();

    virtual void ShowLoadingLook() = 0;
    virtual void ShowReadyLook() = 0;
    virtual void OnWatchStep() {}
};

// Loading dots while no ad is ready.
class RewardAdBtnMgr : public RewardWatchingButton {
public:
    eng::Ref<::DotAnimation> DotAnimation;

protected:
    void ShowLoadingLook() override;
    void ShowReadyLook() override;
};

// An alpha pulse while no ad is ready; skip tickets pay without any ad.
class RewardAdsBtnBaseAlphaAni : public RewardWatchingButton {
public:
    eng::Ref<AlphaLoopAni> AlphaAnimation;

    void Awake() override;
    void OnEnable() override;
    void OnClickBtn() override;

protected:
    void ShowLoadingLook() override;
    void ShowReadyLook() override;
};

// The gem shop's video offer: a turning spinner while no ad is ready, the count label once one is.
class GemAdsReward : public RewardWatchingButton {
public:
    static constexpr float kSpinDegreesPerStep = -3.5f;
    eng::Ref<eng::Transform> LoadingTrf;
    eng::Ref<eng::GameObject> CountTextObj;

    void OnEnable() override;
    // The spinner has neither.
    void SetRewardBtnEnable() override {}
    void SetRewardBtnDisable() override {}

protected:
    void ShowLoadingLook() override;
    void ShowReadyLook() override;
    void OnWatchStep() override;
};
