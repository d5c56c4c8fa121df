/*
 * Starts a Pass run as soon as the panel gets focus, or from its camera buttons, and then opens
 * either the driving screen or the home screen. Start does the shared work: camera view first,
 * then the run, then the change of screens. Home goes back without driving and resets the
 * controller to the normal mode.
 */
#include "passmode/UIPMSelectView.h"

#include "core/MusicManager.h"
#include "core/UIManager.h"
#include "engine/data/PlayerPrefs.h"
#include "monetisation/AdsShowManager.h"
#include "park/PanelParts.h"
#include "passmode/PMCamera.h"
#include "passmode/PMPlayMgr.h"

void UIPMSelectView::OnCreate(const std::string& UITag) {
    UIBase::OnCreate(UITag);
    PanelParts::OnClick(Child("PlanBBtn"), [this] {
        Start(CameraViewType::LookForward);
        MusicManager::Instance().PlayShotMusic("click", 1.0f);
    });
    PanelParts::OnClick(Child("PlanCBtn"), [this] {
        Start(CameraViewType::LookAhead);
        // Stored in the player preferences, so the choice outlives this panel, whose hand tip is
        // hidden at once.
        eng::PlayerPrefs::SetInt("PlayerSelectedPlanCView", 1);
        PanelParts::SetShown(Child("PlanCHandTip"), false);
        MusicManager::Instance().PlayShotMusic("click", 1.0f);
    });
    PanelParts::OnClick(Child("HomeBtn"), [this] {
        Home();
        MusicManager::Instance().PlayShotMusic("click", 1.0f);
    });
    PanelParts::OnClick(Child("PlanABtn"), [] {});
}

void UIPMSelectView::OnFocused() {
    Start(CameraViewType::LookAhead);
}

void UIPMSelectView::Start(CameraViewType view) {
    if (PMCamera* camera = PMCamera::Instance()) camera->OnStart(view);
    // GameState tells whether the run began, so it is read only after Play has returned. A missing
    // controller also leads back to the home screen.
    PMPlayMgr* play = PMPlayMgr::Instance();
    if (play) play->Play();
    UIManager::HideUI(tag_);
    // The drive replaces the home screen, whichever screen brought the player here.
    UIManager::HideUI("UIPassModeStart");
    // A run that could not start (no car on the board) leaves the player on the home screen.
    if (play && play->GameState == ::GameState::Playing)
        UIManager::ShowUI("UIPassModePlay");
    else
        UIManager::ShowUI("UIPassModeStart");
}

void UIPMSelectView::Home() {
    UIManager::HideUI(tag_);
    UIManager::ShowUI("UIPassModeStart");
    if (PMPlayMgr* play = PMPlayMgr::Instance()) play->ResetToNormalPlay();
    if (AdsShowManager* ads = AdsShowManager::adsMgr) ads->ShowInterstitial();
}

CARLOT_REGISTER_PANEL(UIPMSelectView)
