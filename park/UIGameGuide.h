#pragma once
// The new tutorial's panel: fourteen hint objects "Guide_1" to "Guide_14"; step n shows the n-th.
// Hints above 10 rise into place; "Guide_12" is tapped to move on.
#include <vector>

#include "core/UIBase.h"

class UIGameGuide : public UIBase {
public:
    static constexpr int GuideCount = 14;
    static constexpr float RiseDistance = 50;
    static constexpr float RiseTime = 0.35f;

    eng::Ref<eng::GameObject> Root;
    std::vector<eng::Ref<eng::GameObject>> Guides;

    void OnCreate(const std::string& UITag) override;
    void OnFocused() override;

    // Shows the hint of the step (1 to 14); other steps show nothing.
    void ShowStep(int step);

protected:
    void ReceiveMessage() override;
};
