/*
 * Offers a way back to the main panel or out of the game, choosing by the name of the button
 * pressed.
 */
#include "core/UIExitGame.h"

#include "core/AnimationUtility.h"
#include "core/UIManager.h"
#include "engine/core/Application.h"

void UIExitGame::OnCreate(const std::string& UITag) {
    ShellPanel::OnCreate(UITag);
    BindClicks({"Close", "MaybeLater", "QuitGame"});
}

void UIExitGame::OnFocused() {
    PanelEntry::SlideUp(Root());
    Sound("show");
}

void UIExitGame::OnClick(const std::string& name) {
    if (name == "Close" || name == "MaybeLater") {
        UIManager::HideUI(tag_);
        // MainUI starts out empty until it is set, and ShowUI throws BuildFault for a tag with no
        // panel class.
        if (!UIManager::MainUI().empty()) UIManager::ShowUI(UIManager::MainUI());
        Sound("click");
    } else if (name == "QuitGame") {
        // Quitting commits the store at once; the host ends the loop after this frame.
        eng::Application::Quit();
        Sound("click");
    }
}

CARLOT_REGISTER_PANEL(UIExitGame)
