#pragma once
// The camera-angle panel between the level button and the run: angle 1 looks back at the cars,
// angle 2 (from level 2 on) looks forward; the pick shows the start gauge and the play screen.
#include "core/UIBase.h"
#include "road/CameraFollow.h"

class UIPlayView : public UIBase {
public:
    float ClockTime = 0;

    void OnCreate(const std::string& UITag) override;
    void OnFocused() override;
    void Update() override;
    void OnHide() override;

private:
    void Pick(CameraViewType view);
};
