/*
 * Shows the failure text of the current mode and staggers its entrance: the body scales up from
 * nothing, then the close background slides up, and last the close button appears. The button and
 * the Escape key both end in Close, which takes pass mode to its own panels and otherwise hands
 * the played level to RoadResultFlow.
 */
#include "road/UIFailTip.h"

#include "core/GameMode.h"
#include "core/PlayerPrefsManager.h"
#include "core/UIManager.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Input.h"
#include "park/PanelParts.h"
#include "passmode/PMPlayMgr.h"
#include "road/PlayManager.h"
#include "road/RoadResult.h"

void UIFailTip::OnCreate(const std::string& UITag) {
    UIBase::OnCreate(UITag);
    // Read before a slide can move the background, so each later focus starts from the laid-out
    // place and returns to it.
    if (eng::GameObject* bg = Child("CloseBG")) CloseBGOriPosition = bg->transform()->localPosition();
    PanelParts::OnClick(Child("CloseBtn"), [this] { Close(); });
}

void UIFailTip::OnFocused() {
    PanelParts::SetShown(Child("CloseBtn"), false);
    eng::GameObject* closeBg = Child("CloseBG");
    PanelParts::SetShown(closeBg, false);
    PanelParts::SetShown(Child("PMFailContent"), GameMode::IsPass());
    PanelParts::SetShown(Child("TrelmFailContent"), GameMode::IsNormal());
    eng::GameObject* root = Child("Root");
    if (!root) return;
    eng::Transform* t = root->transform();
    // A tween left from an earlier focus would go on changing the scale that is reset here.
    eng::Tweens::Kill(t);
    t->SetLocalScale(eng::Vector3::zero());
    // The completions test this reference before they touch the object, since the panel may be
    // gone when a tween ends.
    eng::Ref<eng::GameObject> panel = ThisPanel;
    eng::Ref<eng::GameObject> bgRef(closeBg);
    eng::Tweens::DOScale(t, 1.0f, kPopTime).OnComplete([this, panel, bgRef] {
        if (!panel) return;
        if (!bgRef) {
            PanelParts::SetShown(Child("CloseBtn"), true);
            return;
        }
        eng::Transform* bg = bgRef->transform();
        bgRef->SetActive(true);
        eng::Tweens::Kill(bg);
        bg->SetLocalPosition(CloseBGOriPosition + eng::Vector3{0, -kCloseRise, 0});
        eng::Tweens::DOLocalMove(bg, CloseBGOriPosition, kPopTime).OnComplete([this, panel] {
            if (panel) PanelParts::SetShown(Child("CloseBtn"), true);
        });
    });
}

void UIFailTip::Close() {
    UIManager::HideUI(tag_);
    UIManager::HideUI("UIFinishTop");
    if (GameMode::IsPass()) {
        if (PMPlayMgr* pass = PMPlayMgr::Instance()) pass->Init();
        if (PlayerPrefsManager::Instance().PMPlayCurrentLv() > 2) UIManager::ShowUI("UIGameMission");
        // At level 2 the start panel opens directly; at level 3 it opens only if the mission panel
        // did not become active.
        if (!UIManager::IsUIActiveByTag("UIGameMission")) UIManager::ShowUI("UIPassModeStart");
        return;
    }
    const int lv = PlayManager::Instance() ? PlayManager::Instance()->PlayingLv : 0;
    RoadResultFlow::BackToPark(lv, 2);
}

void UIFailTip::Update() {
    eng::GameObject* close = Child("CloseBtn");
    if (close && close->activeSelf() && UIManager::TopUI() == tag_ && eng::Input::GetKeyDown(eng::KeyCode::Escape))
        Close();
}

CARLOT_REGISTER_PANEL(UIFailTip)
