#pragma once
// Shown after a run without a star, before the way back: the mode's own failure text, then a close
// button that leads to the mode's home panel.
#include "core/UIBase.h"
#include "engine/core/Math.h"

class UIFailTip : public UIBase {
public:
    static constexpr float kPopTime = 0.35f;
    static constexpr float kCloseRise = 100;

    eng::Vector3 CloseBGOriPosition;

    void OnCreate(const std::string& UITag) override;
    void OnFocused() override;
    void Update() override;

private:
    void Close();
};
