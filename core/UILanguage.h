#pragma once
// The language chooser: the device's language, Chinese, English or Spanish. The choice is saved at
// once and every translated label switches on the next frame.
#include "core/ShellPanel.h"

class UILanguage : public ShellPanel {
public:
    // The buttons' choices, saved as "PlayerSelctedLanguageBtn".
    enum Choice { Default = 0, Chinese = 1, English = 2, Spanish = 3 };

    void OnCreate(const std::string& UITag) override;
    void OnFocused() override;

    // The saved choice; a value outside the four reads as the device's language.
    static int SelectedChoice();

protected:
    void OnClick(const std::string& name) override;

private:
    void Choose(int language, int choice);
    void ShowChoices();
};
