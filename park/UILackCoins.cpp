/*
 * Runs two pop-ups that share one pattern: hide the panel, run the play callback if there is one,
 * then request an interstitial. UILackCoins accepts taps from the start. UILackOfMoney hides its
 * buttons on focus, brings them in after the root's entry, and ignores taps until EnableClose is
 * set at the end of that chain. PlayNextLevel is the default play callback of both and picks the
 * start route from the managers and panels that exist.
 */
#include "park/UILackCoins.h"

#include "core/AnimationUtility.h"
#include "core/MessageMgr.h"
#include "core/PlayerPrefsManager.h"
#include "core/UIManager.h"
#include "park/PopupKit.h"
#include "passmode/PMPlayMgr.h"
#include "road/PlayManager.h"

void UILackCoins::OnCreate(const std::string& UITag) {
    UIBase::OnCreate(UITag);
    PopupKit::OnClick(*this, "Close", [this] { OnClose(); });
    PopupKit::OnClick(*this, "PlayBtn", [this] { OnPlay(); });
}

void UILackCoins::OnFocused() {
    if (eng::Transform* root = PopupKit::TransformOf(*this, "Root")) PanelEntry::SlideUp(root);
}

void UILackCoins::OnHide() {
    UIBase::OnHide();
    PopupKit::Sound("Hide");
}

void UILackCoins::OnClose() {
    UIManager::HideUI(tag_);
    PopupKit::RequestInterstitial();
}

void UILackCoins::OnPlay() {
    // The panel hides before the callback runs, so the level start does not find it still open;
    // the interstitial is requested after both.
    UIManager::HideUI(tag_);
    if (play_) play_();
    PopupKit::RequestInterstitial();
}

void UILackCoins::PlayNextLevel() {
    const int level = PlayerPrefsManager::Instance().ChallengePlayCurrentLv();
    if (PlayManager* play = PlayManager::Instance()) {
        // The old main screen starts the level it is told; without it nobody would hear the
        // message, so the level starts the way the home screen's level button starts it.
        if (UIManager::GetUI(UITagType::UIPlay)) {
            // "Play" carries an empty value and goes out before "Level", which carries the number.
            MessageMgr::SendMessage("ChallengePlay", MessageKeyValue("Play", std::any()));
            MessageMgr::SendMessage("ChallengePlay", MessageKeyValue("Level", level));
        } else {
            play->InitChallengePlay(level);
            UIManager::HideUI(UITagType::UIStart);
            UIManager::ShowUI(UITagType::UIPlayView);
        }
    }
    // Checked apart from PlayManager, so the Pass scene gets its own message whether or not the
    // normal one was handled.
    if (PMPlayMgr::Instance()) MessageMgr::SendMessage("PMGoToPlay", MessageKeyValue("Play", std::any()));
}

void UILackOfMoney::OnCreate(const std::string& UITag) {
    UIBase::OnCreate(UITag);
    PopupKit::OnClick(*this, "Close", [this] { OnClose(); });
    PopupKit::OnClick(*this, "PlayGame", [this] { OnPlay(); });
}

void UILackOfMoney::OnFocused() {
    // Reset on every focus, since the value from the last showing would let taps through during
    // the entry.
    EnableClose = false;
    for (const char* button : {"Close", "PlayGame"})
        PopupKit::SetShown(*this, button, false);
    auto showButtons = [this] {
        for (const char* button : {"Close", "PlayGame"})
            PopupKit::SetShown(*this, button, true);
        if (eng::Transform* close = PopupKit::TransformOf(*this, "Close")) PanelEntry::DownUp(close);
        eng::Transform* play = PopupKit::TransformOf(*this, "PlayGame");
        // Without a play button there is no final animation to wait for, so closing is allowed at
        // once; otherwise the panel could not be closed.
        if (!play) {
            EnableClose = true;
            return;
        }
        // Only the play button's entry unlocks the taps; the close button's entry runs alongside
        // it and signals nothing.
        PanelEntry::DownUp(play, [this] { EnableClose = true; });
    };
    if (eng::Transform* root = PopupKit::TransformOf(*this, "Root"))
        PanelEntry::PopIn(root, showButtons);
    else
        showButtons();
}

void UILackOfMoney::OnHide() {
    UIBase::OnHide();
    PopupKit::Sound("Hide");
}

void UILackOfMoney::OnClose() {
    // The tap is dropped, not remembered: the player has to tap again once the buttons have
    // settled.
    if (!EnableClose) return;
    UIManager::HideUI(tag_);
    PopupKit::RequestInterstitial();
}

void UILackOfMoney::OnPlay() {
    if (!EnableClose) return;
    UIManager::HideUI(tag_);
    if (play_) play_();
    PopupKit::RequestInterstitial();
}

CARLOT_REGISTER_PANEL(UILackCoins)
CARLOT_REGISTER_PANEL(UILackOfMoney)
