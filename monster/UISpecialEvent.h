#pragma once
// The Monster event's entry pop-up: the event's pages with their dots, the time left of a running
// window (or the level still to reach before the first one), the Monster chest row, and the play
// button that switches to "MonsterPlayScene" through the mid-loading screen. While the event rests
// it closes itself and the main panel comes back. SwitchToMainScene is the way back.
#include <string>

#include "core/UIBase.h"

class UISpecialEvent : public UIBase {
public:
    int CurSlectedPageIndex = -1;

    void OnCreate(const std::string& UITag) override;
    void OnFocused() override;
    void OnRefocused() override;
    void OnHide() override;
    void Update() override;

    // Highlights the dot of the page at scroll position x (0..1).
    void SetDotsTip(float x);

    // The way into the Monster scene, and the one back to the normal mode's main scene.
    static void SwitchToMonsterScene();
    static void SwitchToMainScene();

protected:
    void ReceiveMessage() override;

private:
    void Refresh();
    void Close();
};
