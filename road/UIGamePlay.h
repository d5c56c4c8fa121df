#pragma once
// The driving screen of a numbered level: the progress toward the target distance follows the
// farthest car; the Home button ends a run early (or leaves before it starts).
#include "core/UIBase.h"

class UIGamePlay : public UIBase {
public:
    void OnCreate(const std::string& UITag) override;
    void OnFocused() override;
    void Update() override;

    // The run starts: the boost button's input set is shown; the tutorial's step 14 ends here.
    void OnPlay();

private:
    void ShowRate(float rate);
    void OnClickHome();
};
