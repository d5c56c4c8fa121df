/*
 * Offers the camera angles before a run and opens the play screen once one is picked. Pick sets
 * the camera, starts the gauge event and swaps the panels. While the panel is up, Update hides the
 * smart banner at intervals and watches the back key.
 */
#include "road/UIPlayView.h"

#include "core/PlayerPrefsManager.h"
#include "core/UIManager.h"
#include "engine/core/Time.h"
#include "engine/ui/Input.h"
#include "monetisation/AdsShowManager.h"
#include "park/PanelParts.h"
#include "road/StartQTE.h"

namespace {
constexpr float kBannerRehide = 0.5f;
}

void UIPlayView::OnCreate(const std::string& UITag) {
    UIBase::OnCreate(UITag);
    PanelParts::OnClick(Child("Angle_1_Btn"), [this] { Pick(CameraViewType::LookBack); });
    PanelParts::OnClick(Child("Angle_2_Btn"), [this] { Pick(CameraViewType::LookForward); });
}

void UIPlayView::OnFocused() {
    const int lv = PlayerPrefsManager::Instance().ChallengePlayCurrentLv();
    // Level 1 offers only the first angle, with its tip, and marks the second as locked; from
    // level 2 the second button replaces those marks.
    PanelParts::SetShown(Child("Angle_1_Tip"), lv == 1);
    PanelParts::SetShown(Child("Angle_2_Off"), lv == 1);
    PanelParts::SetShown(Child("Angle_2_UnlockTip"), lv == 1);
    PanelParts::SetShown(Child("Angle_2_Btn"), lv > 1);
    // Makes the first Update hide the smart banner without waiting.
    ClockTime = kBannerRehide;
    if (AdsShowManager* ads = AdsShowManager::adsMgr) ads->ShowMrecOnly(false);
}

void UIPlayView::Update() {
    // The back key leaves before the run as the play screen's Home button does before the first
    // tap, and only when that button is offered (not on a new player's first level).
    if (UIManager::TopUI() == tag_ && eng::Input::GetKeyDown(eng::KeyCode::Escape) &&
        PlayerPrefsManager::Instance().PlayerFinishedTimes() > 0) {
        UIManager::HideUI(tag_);
        UIManager::ShowUI("UIStart");
        // The panel is already hidden, so the banner timer is left alone.
        return;
    }
    ClockTime += eng::Time::deltaTime();
    if (ClockTime < kBannerRehide) return;
    ClockTime = 0;
    if (AdsShowManager* ads = AdsShowManager::adsMgr) ads->HideSmartBanner();
}

void UIPlayView::OnHide() {
    UIBase::OnHide();
    // Takes down the ad that OnFocused asked for, whether the panel closes by a pick or by the
    // back key.
    if (AdsShowManager* ads = AdsShowManager::adsMgr) ads->HideMrecOnly();
}

void UIPlayView::Pick(CameraViewType view) {
    // Without a camera the view stays as it is, but the run still opens.
    if (CameraFollow* camera = CameraFollow::Instance()) {
        camera->ChangeViewType(view);
        camera->OnPlayQte();
    }
    if (GameEventMgr* events = GameEventMgr::Instance()) events->ShowEvent("QTEEvent");
    UIManager::HideUI(tag_);
    UIManager::ShowUI("UIGamePlay");
}

CARLOT_REGISTER_PANEL(UIPlayView)
