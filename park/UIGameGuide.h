#pragma once
// The new tutorial's panel: fourteen hint objects "Guide_1" to "Guide_14"; step n shows the n-th.
// Hints above 10 rise into place; "Guide_12" is tapped to move on.
#include <vector>

#include "core/UIBase.h"
#include "engine/ui/PlayDriver.h"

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

    // The drawn hand's fingertip, as shares of its picture's width from the left and height from
    // the bottom (tools/gen_sprites.py draws it there).
    static constexpr float HandTipX = 0.31f, HandTipY = 0.94f;
    // Whether the shown hint at guidePath points at the object at targetPath: a press at its ring's
    // middle and one at its hand's fingertip both land on it. The reason when not.
    static eng::PlayDriver::Result PointsAt(const std::string& guidePath, const std::string& targetPath);

protected:
    void ReceiveMessage() override;
};
