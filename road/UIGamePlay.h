#pragma once
// The driving screen of a numbered level.
#include "core/PendingPanel.h"

class UIGamePlay : public PendingPanel {
public:
    void OnCreate(const std::string& UITag) override;
    // The run starts: the boost button's input set is shown.
    void OnPlay();
};
