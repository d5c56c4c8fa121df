/*
 * Drives the daily deal's panel and keeps the deal's button out of sight. The panel asks
 * DailyDealMgr on each update whether the deal still runs: while it does, the countdown is
 * redrawn, and once it does not, the panel hides itself and brings the home panel back.
 */
#include "monetisation/UIDailyDeal.h"

#include "core/AnimationUtility.h"
#include "core/GameTimeMgr.h"
#include "core/UIEventManager.h"
#include "core/UIManager.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/tween/Tweens.h"
#include "monetisation/DailyDealMgr.h"
#include "monetisation/ShopPanelKit.h"
#include "park/PopupKit.h"

void DailyDealBtn::Start() {
    // The deal is not offered, so its button answers nothing.
    UIEventManager::Get(gameObject())->OnClick = [](eng::GameObject*) {};
}

void DailyDealBtn::Hide() {
    if (Root) Root->SetActive(false);
}

void UIDailyDeal::OnCreate(const std::string& UITag) {
    UIBase::OnCreate(UITag);
    PopupKit::OnClick(*this, "Close", [this] { OnClose(); });
}

void UIDailyDeal::OnFocused() {
    if (eng::Transform* root = PopupKit::TransformOf(*this, "Root")) PanelEntry::SlideUp(root);
    if (eng::Transform* close = PopupKit::TransformOf(*this, "Close")) {
        // The way out grows in after two seconds.
        eng::Tweens::Kill(close);
        // Zeroed only after the old tween is killed, since one left from an earlier opening would
        // go on writing the scale.
        close->SetLocalScale(eng::Vector3(0, 0, 0));
        eng::Tweens::DOScale(close, 1.0f, 0.35f).SetDelay(2.0f);
    }
    PopupKit::Sound("show");
}

void UIDailyDeal::Update() {
    if (!DailyDealMgr::DailyDealEnable()) {
        UIManager::HideUI(tag_);
        ShopPanelKit::ShowHomePanel();
        // Leaving here keeps a back press in the same frame from closing the panel a second time.
        return;
    }
    PopupKit::SetText(*this, "TimeTipText", GameTimeMgr::SecondsToHour(DailyDealMgr::Instance().LeftSeconds));
    if (ShopPanelKit::BackPressed(tag_)) OnClose();
}

void UIDailyDeal::OnClose() {
    UIManager::HideUI(tag_);
    ShopPanelKit::ShowHomePanel();
    PopupKit::Sound("click");
}

CARLOT_REGISTER_PANEL(UIDailyDeal)

CARLOT_REGISTER_COMPONENT(DailyDealBtn, .Field("Root", &DailyDealBtn::Root).Field("TimeTipText", &DailyDealBtn::TimeTipText))
