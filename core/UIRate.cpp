/*
 * Switches one panel between two roots: OnFocused starts on ClickRoot, either star button moves to
 * FinishRoot through ShowFinish, and the two closing buttons hide the panel.
 */
#include "core/UIRate.h"

#include "core/GoogleRate.h"
#include "core/UIManager.h"

void UIRate::OnCreate(const std::string& UITag) {
    ShellPanel::OnCreate(UITag);
    BindClicks({"Close", "LowStarBtn", "HighStarBtn", "MaybeLater"});
}

void UIRate::OnFocused() {
    ScaleRootIn(0, true);
    SetShown("ClickRoot", true);
    SetShown("FinishRoot", false);
    Sound("Open");
}

void UIRate::ShowFinish() {
    SetShown("FinishRoot", true);
    SetShown("ClickRoot", false);
    Sound("Open");
}

void UIRate::OnClick(const std::string& name) {
    if (name == "HighStarBtn") {
        if (GoogleRate* rate = GoogleRate::Instance()) rate->OpenReview();
        // Called outside the instance check, so the thanks appear even when there is no
        // GoogleRate.
        ShowFinish();
    } else if (name == "LowStarBtn") {
        ShowFinish();
    } else if (name == "Close" || name == "MaybeLater") {
        UIManager::HideUI(tag_);
        Sound("Hide");
    }
}

CARLOT_REGISTER_PANEL(UIRate)
