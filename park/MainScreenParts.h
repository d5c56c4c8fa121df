#pragma once
// What the main screens of the modes (UIPlay, UIMonsterPlay, UIPassModeStart) do alike: the fuel
// gauge's look, the boost hint, the perfect-start hint, the park's level labels, the coin flight to
// the counter, the tab bar and the tabs that leave the screen for a panel of their own. Each does
// nothing when the screen's layout lacks the widget.
#include <functional>
#include <string>
#include <vector>

#include "core/UIBase.h"
#include "core/UIMergeInfoTip.h"
#include "engine/core/Math.h"
#include "park/UIGameTap.h"

namespace MainScreenParts {

// The gauge's boost look ("BarBoost") or its normal one ("BarNormal").
void ShowBoostLook(const UIBase& ui, bool boost);
void ShowTapBoostTip(const UIBase& ui, bool shown);
// "PerfectTip" rises 200 units to its place in 0.5 s, then hides.
void ShowPerfectTip(const UIBase& ui, const eng::Vector3& place);
// The park's level labels ("MergeInfoTip") shown or hidden; once shown, `refresh` places them
// over the parked cars (the mode's level controller knows where they stand).
void ShowMergeLabels(const UIBase& ui, bool shown, const std::function<void()>& refresh);
void ShowCarLvTips(const UIBase& ui, const std::vector<CarLvTipInfo>& tips);
void ShowLvUpTip(const UIBase& ui, int lv, const eng::Vector3& uiPos);
// Coins fly from "CoinAnimation" to the coin counter behind an input mask; the counter counts
// them in and shows the stored coins at the end.
void FlyCoins(const UIBase& ui, int coins);
// The screen's bottom tab bar ("UIGameTap"), or null.
UIGameTap* TabBar(const UIBase& ui);
// The ranking and gem-shop tabs replace the screen with their panel, whose close brings the
// screen back; true when the tab was one of them.
bool LeaveForTabPanel(const std::string& screenTag, GameTapType tab);

}  // namespace MainScreenParts
