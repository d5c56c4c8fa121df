#pragma once
// A slow alpha pulse of a group of UI elements (a reward button while its ad loads).
#include "engine/core/Component.h"
#include "engine/ui/CanvasGroup.h"

enum class AnimationState { Started = 0, Stoped = 1 };

class AlphaLoopAni : public eng::Behaviour {
public:
    // The group that pulses; the one on this object when the layout leaves it empty.
    eng::Ref<eng::CanvasGroup> AlphaGroup;
    AnimationState AniState = AnimationState::Stoped;

    void StartAnimation();
    // Stops the pulse where it is and leaves the group fully shown.
    void StopAnimation();

    void Awake() override;

private:
    void Pulse();
};
