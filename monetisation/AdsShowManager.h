#pragma once
// The one place where the game decides whether an ad may show: interstitials at natural breaks
// (paced by two frame clocks, a saved request counter and the remote ad settings), the bottom
// banner and its background strip, the MREC in place of the banner on full-screen panels, and
// rewarded ads. Every screen of every mode reaches it through adsMgr; it talks to the ad service
// only through AdMediationMgr.
#include <functional>
#include <optional>

#include "core/GameTime.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class AdsShowManager : public eng::Behaviour {
public:
    // The instance made last; null while no scene carries one.
    static inline eng::Ref<AdsShowManager> adsMgr;

    // The strip drawn behind the bottom banner (scene data).
    eng::Ref<eng::GameObject> BannerBG;
    bool ShowedBanner = false;
    std::optional<GameTime> LostFocusTime;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationFocus(bool focused) override;

    // The interval clock (time since the last interstitial was displayed) and the opportunity
    // clock (time since the last counted opportunity; analytics only).
    float PopAdWaitedTime() const { return popAdWaitedTime_; }
    void SetPopAdWaitedTime(float seconds) { popAdWaitedTime_ = seconds; }
    float FakePopAdWaitedTime() const { return fakePopAdWaitedTime_; }
    void SetFakePopAdWaitedTime(float seconds) { fakePopAdWaitedTime_ = seconds; }

    // Remote settings, as read now.
    float PopAdSpaceTime() const;
    float PopAdSpaceTimeOnFail() const;
    float DecTimeInWatchedRewardAd() const;

    // Saved "PopAdRequestedTimes" and "EnableShowAds".
    static int PopAdRequestedTimes();
    static void SetPopAdRequestedTimes(int value);
    static int EnableShowAds();
    static void SetEnableShowAds(int value);

    // True after a no-ads purchase (or with the saved ad switch at 0).
    bool AdsFree() const;

    // The interstitial requests; each counts the request, then passes one gate (best car level,
    // request count, play time, no ads bought, remote switch) before its own test.
    void ShowInterstitial();
    void ShowPopAdDirectly();
    void ShowPopAdWithLoad();
    void ShowPopAdWithLoadDirectly();
    void ShowPopAdWithLoadInGame();
    void ShowPopAdOnFaile();
    // The notice panel's show, one second after it opened.
    void ShowPopAdAct();
    void ClearPopAdWatingTime() { popAdWaitedTime_ = 0; }

    // Banner and strip.
    bool EnableShowBanner() const;
    void StartBanner(bool showSmartBanner);
    void ShowBannerBG();
    void HideBannerBG();
    void HideSmartBanner();
    void DestroySmartBanner();

    // MRECs, and the swap of the banner for an MREC on full-screen panels.
    void LoadMrec();
    void ShowMrec(bool inBottom);
    void HideMrec();
    void ShowMrecOnly(bool inBottom);
    void HideMrecOnly();

    // A rewarded ad: the show, close and reward callbacks run once each (any may be empty); a paid
    // reward also brings the next interstitial closer and counts a watched ad for the missions.
    void ShowReward(std::function<void()> eventRewardShow, std::function<void()> eventClosedAd,
                    std::function<void()> eventRewarded);
    void DecPopAdWaitedTime();
    void ReloadAds();

private:
    bool PassesRequestGate();
    bool BannerPlayTimeReached() const;
    // The opportunity count of ShowInterstitial and its kin against the given interval.
    void CountOpportunity(float interval);

    float popAdWaitedTime_ = 0;
    float fakePopAdWaitedTime_ = 0;
};
