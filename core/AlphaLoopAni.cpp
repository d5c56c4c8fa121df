/*
 * Pulses a canvas group between full and half alpha, 1.6 s for a round trip. Each finished round
 * calls Pulse again, which is where a changed state is noticed.
 */
#include "core/AlphaLoopAni.h"

#include "engine/data/ComponentRegistry.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UITweens.h"

namespace {
constexpr float kLowAlpha = 0.5f;
constexpr float kHalfPulse = 0.8f;
}  // namespace

void AlphaLoopAni::Awake() {
    if (!AlphaGroup) AlphaGroup = GetComponent<eng::CanvasGroup>();
}

void AlphaLoopAni::StartAnimation() {
    AniState = AnimationState::Started;
    Pulse();
}

void AlphaLoopAni::Pulse() {
    eng::CanvasGroup* group = AlphaGroup.get();
    if (!group) return;
    group->SetAlpha(1);
    if (AniState == AnimationState::Stoped) return;
    // The fades can outlast this component, so their callbacks hold a Ref and test it before use;
    // with the component or group gone, no further fade is made.
    eng::Ref<AlphaLoopAni> self(this);
    eng::Tweens::DOFade(group, kLowAlpha, kHalfPulse).OnComplete([self] {
        if (!self || !self->AlphaGroup) return;
        eng::Tweens::DOFade(self->AlphaGroup.get(), 1, kHalfPulse).OnComplete([self] {
            if (self) self->Pulse();
        });
    });
}

void AlphaLoopAni::StopAnimation() {
    if (AlphaGroup) eng::Tweens::Kill(AlphaGroup.get());
    AniState = AnimationState::Stoped;
    if (AlphaGroup) AlphaGroup->SetAlpha(1);
}

CARLOT_REGISTER_COMPONENT(AlphaLoopAni, .Field("AlphaGroup", &AlphaLoopAni::AlphaGroup))
