#pragma once
// The settings panel: music and sound switches and the rate-us button (the app's store page).
#include "core/ShellPanel.h"

class UISetting : public ShellPanel {
public:
    void OnCreate(const std::string& UITag) override;
    void OnFocused() override;
    // The slide-up entrance in real time, for a caller that wants it instead of the scale-in.
    void PopUp();

protected:
    void OnClick(const std::string& name) override;
};
