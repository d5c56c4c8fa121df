/*
 * Drives two privacy panels that open the same policy page. Each binds its buttons by name at
 * creation, replays a scale-in on focus and, when accepted, hides itself and saves its own flag.
 * Opening the page neither hides the panel nor saves the flag.
 */
#include "core/UIGamePrivacy.h"

#include "core/PlayerPrefsManager.h"
#include "core/UIManager.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "monetisation/AdsShowManager.h"
#include "platform/BuildSettings.h"

void PrivacyPage::Open() {
    const std::string& page = BuildSettings::Current().privacyUrl;
    eng::Log::Info("privacy page: " + page);
    eng::Application::OpenURL(page);
}

void UIGamePrivacy::OnCreate(const std::string& UITag) {
    ShellPanel::OnCreate(UITag);
    BindClicks({"MoreBtn", "OkBtn"});
}

void UIGamePrivacy::OnFocused() {
    ScaleRootIn(0.8f, false);
}

void UIGamePrivacy::OnClick(const std::string& name) {
    if (name == "MoreBtn") {
        PrivacyPage::Open();
    } else if (name == "OkBtn") {
        UIManager::HideUI(tag_);
        PlayerPrefsManager::Instance().SetAgreedPrivacy(1);
        Sound("Open");
    }
}

void UIPrivateTip::OnCreate(const std::string& UITag) {
    ShellPanel::OnCreate(UITag);
    BindClicks({"PrivateLink", "Continue"});
}

void UIPrivateTip::OnFocused() {
    eng::Transform* root = Root();
    if (!root) return;
    // A tween left from an earlier focus would keep writing the same scale, so it goes first. The
    // pop then runs from 0 to 1.15 in 0.35 s and settles to 1.0 in 0.15 s, half a second in all.
    eng::Tweens::Kill(root);
    root->SetLocalScale(eng::Vector3::zero());
    eng::Sequence s = eng::Tweens::NewSequence();
    s.Append(eng::Tweens::DOScale(root, 1.15f, 0.35f)).Append(eng::Tweens::DOScale(root, 1.0f, 0.15f));
}

// Whatever hid the notice, the banner may come now; the ad layer's rules decide.
void UIPrivateTip::OnHide() {
    ShellPanel::OnHide();
    if (AdsShowManager* ads = AdsShowManager::adsMgr) ads->StartBanner(false);
}

void UIPrivateTip::OnClick(const std::string& name) {
    if (name == "Continue") {
        // For a shown panel HideUI calls OnHide before it returns, so the banner is requested
        // before the flag is saved.
        UIManager::HideUI(tag_);
        Sound("Open");
        PlayerPrefsManager::Instance().SetShowedPrivacy(1);
    } else if (name == "PrivateLink") {
        PrivacyPage::Open();
    }
}

CARLOT_REGISTER_PANEL(UIGamePrivacy)
CARLOT_REGISTER_PANEL(UIPrivateTip)
