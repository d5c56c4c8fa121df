/*
 * Shows the running cool-down and closes itself when the time is up or a rewarded ad has been
 * watched. The button callbacks and Update share WatchedAd: the reward only raises the flag, and
 * the next Update ends the cool-down and hides the panel. The time itself lives in
 * CoolDownTimeMgr, which is read afresh each time the label is written.
 */
#include "road/UICoolDown.h"

#include "core/AnimationUtility.h"
#include "core/MusicManager.h"
#include "core/UIManager.h"
#include "engine/core/Time.h"
#include "engine/ui/Input.h"
#include "monetisation/AdsShowManager.h"
#include "park/PanelParts.h"
#include "road/CoolDownTimeMgr.h"
#include "road/GameProgress.h"

namespace {
constexpr float kBannerRehide = 0.5f;
}

void UICoolDown::OnCreate(const std::string& UITag) {
    UIBase::OnCreate(UITag);
    PanelParts::OnClick(Child("Close"), [this] { OnClose(); });
    PanelParts::OnReward(Child("RewardBtn"), [this] { WatchedAd = true; });
}

void UICoolDown::OnFocused() {
    if (eng::GameObject* root = Child("Root")) PanelEntry::ScaleIn(root->transform());
    if (AdsShowManager* ads = AdsShowManager::adsMgr) ads->ShowMrecOnly(false);
    WatchedAd = false;
    // Starting at the full interval makes the first Update hide the banner at once instead of half
    // a second later.
    ClockTime = kBannerRehide;
    WriteTime();
}

void UICoolDown::Update() {
    ClockTime += eng::Time::deltaTime();
    if (ClockTime >= kBannerRehide) {
        ClockTime = 0;
        if (AdsShowManager* ads = AdsShowManager::adsMgr) ads->HideSmartBanner();
    }
    CoolDownTimeMgr& cool = CoolDownTimeMgr::Instance();
    // Handled before the time check, so a reward still ends the cool-down through OnEnd when the
    // time has just run out.
    if (WatchedAd) {
        WatchedAd = false;
        cool.OnEnd();
        UIManager::HideUI(tag_);
        return;
    }
    if (cool.LeftSeconds <= 0) {
        UIManager::HideUI(tag_);
        return;
    }
    WriteTime();
    // The back key only hides the panel; the interstitial and the hand hint belong to OnClose.
    if (eng::Input::GetKeyDown(eng::KeyCode::Escape)) UIManager::HideUI(tag_);
}

void UICoolDown::OnHide() {
    UIBase::OnHide();
    if (AdsShowManager* ads = AdsShowManager::adsMgr) ads->HideMrecOnly();
}

void UICoolDown::WriteTime() {
    PanelParts::SetText(Child("CoolDownTime"),
                        CoolDownTimeMgr::FormatLeft(CoolDownTimeMgr::Instance().LeftSeconds));
}

void UICoolDown::OnClose() {
    UIManager::HideUI(tag_);
    MusicManager::Instance().PlayShotMusic("Hide");
    if (AdsShowManager* ads = AdsShowManager::adsMgr) ads->ShowInterstitial();
    LevelBtnInfo::SetShowHandTip(1);
}

CARLOT_REGISTER_PANEL(UICoolDown)
