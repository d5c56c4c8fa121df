#pragma once
// The Pass mode's home screen, as far as the run controller calls it. The screen itself comes
// with the Pass home screen's panels.
#include <vector>

#include "core/UIBase.h"
#include "core/UIMergeInfoTip.h"
#include "engine/core/Math.h"

class UIPassModeStart : public UIBase {
public:
    // PENDING: the rising level label over a Pass board slot
    void ShowLvUpTip(int, const eng::Vector3&) {}
    // PENDING: the level labels over the Pass board's parked cars
    void UpdateParkCarLvTip(const std::vector<CarLvTipInfo>&) {}
};
