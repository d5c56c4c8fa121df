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

}  // namespace ShopPanelKit
