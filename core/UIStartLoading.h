#pragma once
// The first screen of a launch: it loads "MainScene" in the background and lets it become active
// once its black mask has faded in, then hands over to the loading panel.
#include "core/UIBase.h"
#include "engine/ui/CanvasGroup.h"

class UIStartLoading : public UIBase {
public:
    static constexpr float kMaskDelay = 2.5f;
    static constexpr float kMaskFade = 0.75f;

    eng::Ref<eng::GameObject> Root;
    eng::Ref<eng::CanvasGroup> BlackMask;

    void OnCreate(const std::string& UITag) override;
    void OnFocused() override;
};
