/*
 * Switches the game language and marks the button that was picked. Two values are saved: the
 * language itself and the button's choice. The language alone could not tell DefaultBtn from
 * English on an English device, since Default is resolved to a concrete language at the click.
 * ShowChoices reads the saved choice back, so Choose has to save it before redrawing.
 */
#include "core/UILanguage.h"

#include "core/AnimationUtility.h"
#include "core/PlayerPrefsManager.h"
#include "core/UIManager.h"
#include "engine/core/Log.h"
#include "engine/core/SystemLanguage.h"
#include "engine/data/PlayerPrefs.h"
#include "platform/SystemInfo.h"

namespace {
// Keep the spelling: under another key, choices already saved would read as Default.
constexpr const char* kChoiceKey = "PlayerSelctedLanguageBtn";

struct Button {
    const char* name;
    int choice;
};
// A new button also needs its name in BindClicks and OnClick, and a wider range in SelectedChoice.
constexpr Button kButtons[] = {{"DefaultBtn", UILanguage::Default},
                               {"Chinese", UILanguage::Chinese},
                               {"English", UILanguage::English},
                               {"Spanish", UILanguage::Spanish}};
}  // namespace

int UILanguage::SelectedChoice() {
    const int choice = eng::PlayerPrefs::GetInt(kChoiceKey, Default);
    // Relies on the choices being contiguous: a saved 4 is logged and shown as Default, while the
    // stored value stays 4.
    if (choice >= Default && choice <= Spanish) return choice;
    eng::Log::Warning("saved language choice " + std::to_string(choice) +
                      " is none of the four; showing Default");
    return Default;
}

void UILanguage::OnCreate(const std::string& UITag) {
    ShellPanel::OnCreate(UITag);
    BindClicks({"Close", "DefaultBtn", "Chinese", "English", "Spanish"});
}

void UILanguage::OnFocused() {
    Sound("show");
    PanelEntry::SlideUp(Root());
    ShowChoices();
}

void UILanguage::ShowChoices() {
    const int chosen = SelectedChoice();
    for (const Button& b : kButtons)
        ShowChoice(b.name, b.choice == chosen);
}

void UILanguage::Choose(int language, int choice) {
    PlayerPrefsManager::Instance().SetGameLanguage(language);
    Sound("click");
    eng::PlayerPrefs::SetInt(kChoiceKey, choice);
    ShowChoices();
}

void UILanguage::OnClick(const std::string& name) {
    using L = eng::SystemLanguage;
    if (name == "Close") {
        UIManager::HideUI(tag_);
        Sound("click");
    } else if (name == "DefaultBtn") {
        Choose(SystemInfo::SystemLanguage(), Default);
    } else if (name == "Chinese") {
        Choose(static_cast<int>(L::ChineseSimplified), Chinese);
    } else if (name == "English") {
        Choose(static_cast<int>(L::English), English);
    } else if (name == "Spanish") {
        Choose(static_cast<int>(L::Spanish), Spanish);
    }
}

CARLOT_REGISTER_PANEL(UILanguage)
