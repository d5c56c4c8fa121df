#pragma once
// What the main screens of the modes (UIPlay, UIMonsterPlay) do alike with their drive widgets:
// the fuel gauge's look, the boost hint, the perfect-start hint, the park's level labels and the
// coin flight to the counter. Each does nothing when the screen's layout lacks the widget.
#include <vector>

#include "core/UIBase.h"
#include "core/UIMergeInfoTip.h"
#include "engine/core/Math.h"

namespace MainScreenParts {

// The gauge's boost look ("BarBoost") or its normal one ("BarNormal").
void ShowBoostLook(const UIBase& ui, bool boost);
void ShowTapBoostTip(const UIBase& ui, bool shown);
// "PerfectTip" rises 200 units to its place in 0.5 s, then hides.
void ShowPerfectTip(const UIBase& ui, const eng::Vector3& place);
void ShowCarLvTips(const UIBase& ui, const std::vector<CarLvTipInfo>& tips);
void ShowLvUpTip(const UIBase& ui, int lv, const eng::Vector3& uiPos);
// Coins fly from "CoinAnimation" to the coin counter behind an input mask; the counter counts
// them in and shows the stored coins at the end.
void FlyCoins(const UIBase& ui, int coins);

}  // namespace MainScreenParts
