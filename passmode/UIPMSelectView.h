#pragma once
// The step between the Pass home screen and the drive: showing it picks the look-ahead camera and
// starts the run at once, so its camera buttons are never seen in play.
#include "core/UIBase.h"
#include "road/CameraFollow.h"

class UIPMSelectView : public UIBase {
public:
    void OnCreate(const std::string& UITag) override;
    void OnFocused() override;

private:
    void Start(CameraViewType view);
    void Home();
};
