#pragma once
// The exit prompt of the main screens' back key: stay (back to the mode's main panel) or quit.
#include "core/ShellPanel.h"

class UIExitGame : public ShellPanel {
public:
    void OnCreate(const std::string& UITag) override;
    void OnFocused() override;

protected:
    void OnClick(const std::string& name) override;
};
