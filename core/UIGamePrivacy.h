#pragma once
// The two privacy panels: the consent of the home screen (UIGamePrivacy, until OK is pressed) and
// the notice of the old main screen (UIPrivateTip, until Continue is pressed). Both open the
// privacy-policy page the build names.
#include "core/ShellPanel.h"

class UIGamePrivacy : public ShellPanel {
public:
    void OnCreate(const std::string& UITag) override;
    void OnFocused() override;

protected:
    void OnClick(const std::string& name) override;
};

class UIPrivateTip : public ShellPanel {
public:
    void OnCreate(const std::string& UITag) override;
    void OnFocused() override;
    void OnHide() override;

protected:
    void OnClick(const std::string& name) override;
};

namespace PrivacyPage {
// Opens the build's privacy-policy page in the device's browser.
void Open();
}  // namespace PrivacyPage
