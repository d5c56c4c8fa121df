#pragma once
// What the store's panels share: the back key for the panel on top, the banner hidden while a
// shop is up and brought back after, and the "+n" pop-ups of gems and energy.
#include <string>

namespace ShopPanelKit {

// The back key was pressed this frame and this panel is the one on top.
bool BackPressed(const std::string& tag);
void HideBanner();
void RestoreBanner();
void GemTip(int gems);
// The mode's main panel: the home screen in the normal scene (whose old main screen is not the
// player's way home any more), the Monster and Pass scenes' own main panel there.
std::string HomePanel();
void ShowHomePanel();

}  // namespace ShopPanelKit
