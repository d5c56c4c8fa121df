/*
 * Turns a tap on a plan button into a camera view and a visible start event, or gives the prepared
 * level up. OnCreate wires the buttons once, while OnFocused works out their visibility again from
 * the current challenge level, so nothing shown or hidden earlier carries over. The plan buttons
 * end in Pick; Home serves both its own button and the back key. Either way the panel hides
 * itself.
 */
#include "road/UISelectView.h"

#include "core/PlayerPrefsManager.h"
#include "core/UIManager.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/ui/Input.h"
#include "monetisation/AdsShowManager.h"
#include "park/PanelParts.h"
#include "road/PlayManager.h"
#include "road/StartQTE.h"

void UISelectView::OnCreate(const std::string& UITag) {
    UIBase::OnCreate(UITag);
    PanelParts::OnClick(Child("PlanBBtn"), [this] { Pick(CameraViewType::LookForward); });
    PanelParts::OnClick(Child("PlanABtn"), [this] { Pick(CameraViewType::LookBack); });
    PanelParts::OnClick(Child("PlanCBtn"), [this] {
        Pick(CameraViewType::LookAhead);
        eng::PlayerPrefs::SetInt("PlayerSelectedPlanCView", 1);
        PanelParts::SetShown(Child("PlanCHandTip"), false);
    });
    PanelParts::OnClick(Child("HomeBtn"), [this] { Home(); });
}

void UISelectView::OnFocused() {
    const int lv = PlayerPrefsManager::Instance().ChallengePlayCurrentLv();
    PanelParts::SetShown(Child("PlanBHandTip"), lv == 1);
    PanelParts::SetShown(Child("PlanCHandTip"), false);
    // PlanABtn and PlanAOff swap at one threshold: level 9 shows PlanAOff, level 10 shows the
    // button.
    PanelParts::SetShown(Child("PlanABtn"), lv >= kPlanALv);
    PanelParts::SetShown(Child("PlanAOff"), lv < kPlanALv);
    PanelParts::SetShown(Child("PlanCBtn"), false);
    PanelParts::SetShown(Child("PlanCOff"), false);
    // The comparison is strict: level 2 still hides Home, level 3 is the first to show it.
    PanelParts::SetShown(Child("HomeBtn"), lv > kHomeAfterLv);
}

void UISelectView::Pick(CameraViewType view) {
    if (CameraFollow* camera = CameraFollow::Instance()) {
        camera->ChangeViewType(view);
        camera->OnPlayQte();
    }
    // StartEvent is virtual, so a derived panel can show another event while the camera steps stay
    // the same.
    if (GameEventMgr* events = GameEventMgr::Instance()) events->ShowEvent(StartEvent());
    UIManager::HideUI(tag_);
}

void UISelectView::Home() {
    UIManager::HideUI(tag_);
    if (!UIManager::MainUI().empty()) UIManager::ShowUI(UIManager::MainUI());
    if (PlayManager* play = PlayManager::Instance()) play->ResetToNormalPlay();
    if (AdsShowManager* ads = AdsShowManager::adsMgr) ads->ShowInterstitial();
}

void UISelectView::Update() {
    // The back key gives up the prepared level as Home does, also where Home is not offered.
    if (UIManager::TopUI() == tag_ && eng::Input::GetKeyDown(eng::KeyCode::Escape)) Home();
}

CARLOT_REGISTER_PANEL(UISelectView)
