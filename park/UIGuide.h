#pragma once
// The old merge tutorial panel: it points from one slot to another and waits for the merge.
#include "core/PendingPanel.h"
#include "engine/core/Math.h"

// PENDING: the old merge tutorial panel with its tips, hand and arrow, steps 1 to 4 and the flag that
// the tutorial is running
class UIGuide : public PendingPanel {
public:
    void StartGuide_1() {}
    void StartGuide_2(const eng::Vector3& /*p1*/, const eng::Vector3& /*p2*/, const eng::Vector3& /*o1*/,
                      const eng::Vector3& /*o2*/) {}
    void StartGuide_3(const eng::Vector3& /*first*/, const eng::Vector3& /*second*/) {}
    void StartGuide_4() {}
};
