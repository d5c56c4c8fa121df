/*
 * Runs the no-ads offer pop-ups. The limited panel redraws its countdown each frame from the
 * seconds NoAdsMgr holds, and hides itself once they run out or AdsFree reads 1. While up it keeps
 * asking for the smart banner to be hidden, and its OnHide starts the banner again. The other two
 * panels get entry, back key and closing from NoadsPopup; UINoadsFailed adds the AdsFree check and
 * a message that picks the price button.
 */
#include "monetisation/UILimitedNoads.h"

#include "core/AnimationUtility.h"
#include "core/GameTimeMgr.h"
#include "core/MusicManager.h"
#include "core/PlayerPrefsManager.h"
#include "core/UIManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "monetisation/AdsShowManager.h"
#include "monetisation/NoAdsMgr.h"
#include "monetisation/ShopPanelKit.h"
#include "park/PopupKit.h"

void UILimitedNoads::OnCreate(const std::string& UITag) {
    UIBase::OnCreate(UITag);
    PopupKit::OnClick(*this, "Close", [this] { OnClose(); });
}

void UILimitedNoads::ShowTime() {
    PopupKit::SetText(*this, "TimeText",
                      "End in " + GameTimeMgr::SecondsToHour(NoAdsMgr::Instance().LimitedNoadsLeftSeconds));
}

void UILimitedNoads::OnFocused() {
    if (eng::Transform* root = PopupKit::TransformOf(*this, "Root")) {
        // A scale tween left from an earlier opening would work against the new one, so it goes
        // before the scale is zeroed.
        eng::Tweens::Kill(root);
        root->SetLocalScale({0, 0, 0});
        eng::Tweens::DOScale(root, 1.0f, 0.35f);
    }
    MusicManager::Instance().PlayShotMusic("show");
    ShowTime();
    bannerClock_ = 1;  // the banner goes on the first frame
}

void UILimitedNoads::Update() {
    if (ShopPanelKit::BackPressed(tag_)) {
        OnClose();
        return;
    }
    ShowTime();
    // Both ways out above the banner clock return at once, so no request to hide the banner
    // follows the hiding of the panel.
    if (NoAdsMgr::Instance().LimitedNoadsLeftSeconds <= 0 || PlayerPrefsManager::Instance().AdsFree() == 1) {
        UIManager::HideUI(tag_);
        return;
    }
    // Frame times add up to one second between requests: at 0.25 s a frame, every fourth frame
    // asks. Asking again also covers a banner that comes up while the panel is open.
    bannerClock_ += eng::Time::deltaTime();
    if (bannerClock_ >= 1.0f) {
        if (AdsShowManager* ads = AdsShowManager::adsMgr) ads->HideSmartBanner();
        bannerClock_ = 0;
    }
}

void UILimitedNoads::OnHide() {
    UIBase::OnHide();
    // Kept in OnHide and not in OnClose, because Update also hides the panel without going through
    // OnClose.
    if (AdsShowManager* ads = AdsShowManager::adsMgr) ads->StartBanner(false);
}

void UILimitedNoads::OnClose() {
    UIManager::HideUI(tag_);
    MusicManager::Instance().PlayShotMusic("click");
}

CARLOT_REGISTER_PANEL(UILimitedNoads)

void NoadsPopup::OnCreate(const std::string& UITag) {
    UIBase::OnCreate(UITag);
    PopupKit::OnClick(*this, "Close", [this] { OnClose(); });
}

void NoadsPopup::OnFocused() {
    PopupKit::SetShown(*this, "BtnContent", false);
    PopupKit::SetShown(*this, "Close", false);
    MusicManager::Instance().PlayShotMusic("PopUp_1");
    eng::Transform* root = PopupKit::TransformOf(*this, "Root");
    // Close and BtnContent stay hidden until this callback runs. The back key does not wait for
    // it, since Update reads it from the start.
    auto showButtons = [this] {
        PopupKit::SetShown(*this, "Close", true);
        PopupKit::SetShown(*this, "BtnContent", true);
        if (eng::Transform* buttons = PopupKit::TransformOf(*this, "BtnContent")) PanelEntry::DownUp(buttons);
    };
    // With no Root there is nothing to animate, so the buttons are shown directly; otherwise the
    // panel would be left without its close button.
    if (!root) {
        showButtons();
        return;
    }
    PanelEntry::PopIn(root, showButtons);
}

void NoadsPopup::Update() {
    if (ShopPanelKit::BackPressed(tag_)) OnClose();
}

void NoadsPopup::OnClose() {
    UIManager::HideUI(tag_);
}

void UINoadsFailed::Update() {
    if (PlayerPrefsManager::Instance().AdsFree() == 1) {
        UIManager::HideUI(tag_);
        return;
    }
    NoadsPopup::Update();
}

void UINoadsFailed::ReceiveMessage() {
    ReceiveMsg("UINoadsFailed", [this](const MessageKeyValue& kv) {
        // An unknown key leaves the buttons as they are. A known one shows exactly one: "3.49"
        // hides Purchase_6.99 and shows Purchase_3.49.
        if (kv.key != "6.99" && kv.key != "3.49") return;
        PopupKit::SetShown(*this, "Purchase_6.99", kv.key == "6.99");
        PopupKit::SetShown(*this, "Purchase_3.49", kv.key == "3.49");
    });
}

CARLOT_REGISTER_PANEL(UINoadsFailed)
CARLOT_REGISTER_PANEL(UINoads)
