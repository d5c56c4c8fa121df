/*
 * Repeats a scale pulse by having each finished sequence start the next, 0.7 seconds per round.
 * Awake must record the resting scale before OnEnable uses it.
 */
#include "core/ScaleLoopAni.h"

#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/tween/Tweens.h"

namespace {
constexpr float kHalfPulse = 0.35f;
}

void ScaleLoopAni::Awake() {
    if (!TargetTrf) TargetTrf = transform();
    TrfScale = TargetTrf->localScale();
}

void ScaleLoopAni::OnEnable() {
    if (!TargetTrf) return;
    // A pulse stopped midway leaves the target enlarged, so each start goes back to the recorded
    // scale.
    TargetTrf->SetLocalScale(TrfScale);
    Pulse();
}

void ScaleLoopAni::Pulse() {
    eng::Transform* target = TargetTrf.get();
    if (!target || !gameObject()->activeInHierarchy()) return;
    eng::Ref<ScaleLoopAni> self(this);
    eng::Tweens::NewSequence()
        .Append(eng::Tweens::DOScale(target, TrfScale * 1.1f, kHalfPulse))
        .Append(eng::Tweens::DOScale(target, TrfScale, kHalfPulse))
        .AppendCallback([self] {
            // The loop ends here once the component is gone or its object inactive.
            if (self) self->Pulse();
        });
}

void ScaleLoopAni::OnDisable() {
    if (TargetTrf) eng::Tweens::Kill(TargetTrf.get());
}

CARLOT_REGISTER_COMPONENT(ScaleLoopAni, .Field("TargetTrf", &ScaleLoopAni::TargetTrf))
