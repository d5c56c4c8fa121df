#pragma once
// The old main screen's camera-view choice for a prepared level: plan B (looking forward) always,
// plan A (looking back) from level 10, plan C (looking ahead) never offered. A choice sets the
// camera and shows the start gauge; Home gives up the prepared level.
#include "core/UIBase.h"
#include "road/CameraFollow.h"

class UISelectView : public UIBase {
public:
    static constexpr int kPlanALv = 10;
    static constexpr int kHomeAfterLv = 2;

    void OnCreate(const std::string& UITag) override;
    void OnFocused() override;
    void Update() override;

protected:
    // The scene's start-tap set that a choice shows.
    virtual const char* StartEvent() const { return "QTEEvent"; }
    // Gives up the prepared level.
    virtual void Home();

private:
    void Pick(CameraViewType view);
};
