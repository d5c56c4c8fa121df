#pragma once
// The panel manager: shows and hides the game's panels by tag.
#include <string>

class UIManager {
public:
    // PENDING: create the tag's panel on first show, stack it and give it focus
    static void ShowUI(const std::string& UITag);
    // PENDING: hide the tag's panel when it is shown
    static void HideUI(const std::string& UITag);
    // PENDING: whether the tag's panel exists and is shown; no panel is ever shown yet
    static bool IsUIActiveByTag(const std::string& uiTag);
};
