#pragma once
// The road-theme button of the main panels (ExchangeScene) and the progress bar toward the Farm
// theme (SceneUnlockView). A theme switch covers the screen with a fade while the road is dressed
// again, with taps blocked until the screen shows again.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"

class ExchangeScene : public eng::Behaviour {
public:
    static constexpr float kFadeTime = 0.65f;
    static constexpr float kPassFadeBackDelay = 0.15f;

    eng::Ref<eng::GameObject> CityScene;
    eng::Ref<eng::GameObject> FarmScene;
    eng::Ref<eng::CanvasGroup> FadeMask;

    void OnClick();

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    // One switch's hold on the input blocker, let go exactly once.
    using Hold = std::shared_ptr<bool>;
    void ShowTheme();
    void FadeOut(Hold hold);
    void Finish(const Hold& hold);
    void Release(const Hold& hold);

    std::vector<Hold> holds_;
};

class SceneUnlockView : public eng::Behaviour {
public:
    // Its children are the bar's segments.
    eng::Ref<eng::Transform> SceneBarContent;

    void OnEnable() override;
};
