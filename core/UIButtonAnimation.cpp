/*
 * Scales a button's target on press and back on release. Both directions start from OriScale,
 * recorded in Awake, so quick repeated presses cannot make the size drift.
 */
#include "core/UIButtonAnimation.h"

#include "engine/data/ComponentRegistry.h"
#include "engine/tween/Tweens.h"

void UIButtonAnimation::Awake() {
    if (!TarTrf) TarTrf = transform();
    OriScale = TarTrf->localScale();
}

void UIButtonAnimation::Kill() {
    ClickTween.Kill();
}

void UIButtonAnimation::ScaleTo(const eng::Vector3& scale) {
    // Two tweens on one scale would fight, so the old one stops first.
    Kill();
    if (!TarTrf) return;
    ClickTween = eng::Tweens::DOScale(TarTrf.get(), scale, kPressTime).SetUpdate(true);
}

void UIButtonAnimation::OnPointerDown(eng::PointerEventData&) {
    // Only Small shrinks; Big and None both grow.
    float factor = BtnScale == BtnScaleType::Small ? 0.9f : 1.1f;
    ScaleTo(OriScale * factor);
}

void UIButtonAnimation::OnPointerUp(eng::PointerEventData&) {
    ScaleTo(OriScale);
}

void UIButtonAnimation::OnDisable() {
    Kill();
    // Set at once, since the killed tween may have stopped halfway.
    if (TarTrf) TarTrf->SetLocalScale(OriScale);
}

CARLOT_REGISTER_COMPONENT(UIButtonAnimation, .Field("BtnScale", &UIButtonAnimation::BtnScale)
                                                 .Field("TarTrf", &UIButtonAnimation::TarTrf))
