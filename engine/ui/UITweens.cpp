/*
 * Animates UI components by handing To a getter, a setter, the end value, the duration and the
 * component itself as key. No start value is passed; the getter is there to supply it from the
 * component. A null component gives back an empty Tween and starts nothing, so callers may pass an
 * optional one.
 */
#include "engine/ui/UITweens.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace eng::Tweens {

// The getters and setters hold plain pointers: the tween is keyed by the same component and never
// steps once it is destroyed.

Tween DOFade(Graphic* g, float to, float duration) {
    if (!g) return {};
    return To<float>([g] { return g->alpha(); }, [g](float a) { g->SetAlpha(a); }, to, duration, g);
}

Tween DOFade(CanvasGroup* group, float to, float duration) {
    if (!group) return {};
    return To<float>([group] { return group->alpha(); }, [group](float a) { group->SetAlpha(a); }, to,
                     duration, group);
}

Tween DOColor(Graphic* g, const Color& to, float duration) {
    if (!g) return {};
    // SetColor is virtual, so on a Text each step runs Text's own override.
    return To<Color>([g] { return g->color(); }, [g](Color c) { g->SetColor(c); }, to, duration, g);
}

Tween DOFillAmount(Image* image, float to, float duration) {
    if (!image) return {};
    return To<float>([image] { return image->fillAmount(); }, [image](float v) { image->SetFillAmount(v); },
                     to, duration, image);
}

Tween DOAnchorPos(RectTransform* rect, Vector2 to, float duration) {
    if (!rect) return {};
    // Each step writes both axes, so this would overwrite a DOAnchorPosX or DOAnchorPosY running
    // on the same rect.
    return To<Vector2>([rect] { return rect->anchoredPosition(); },
                       [rect](Vector2 p) { rect->SetAnchoredPosition(p); }, to, duration, rect);
}

Tween DOAnchorPosX(RectTransform* rect, float to, float duration) {
    if (!rect) return {};
    return To<float>([rect] { return rect->anchoredPosition().x; },
                     [rect](float x) {
                         // The y is read again on each step, not captured at the start, so an X
                         // and a Y tween can run together without undoing each other.
                         rect->SetAnchoredPosition({x, rect->anchoredPosition().y});
                     },
                     to, duration, rect);
}

Tween DOAnchorPosY(RectTransform* rect, float to, float duration) {
    if (!rect) return {};
    return To<float>([rect] { return rect->anchoredPosition().y; },
                     [rect](float y) {
                         // The x is read afresh here for the same reason: with x at 40 from
                         // another tween, a step to y = 10 writes {40, 10}.
                         rect->SetAnchoredPosition({rect->anchoredPosition().x, y});
                     },
                     to, duration, rect);
}

Tween DOSizeDelta(RectTransform* rect, Vector2 to, float duration) {
    if (!rect) return {};
    return To<Vector2>([rect] { return rect->sizeDelta(); }, [rect](Vector2 s) { rect->SetSizeDelta(s); }, to,
                       duration, rect);
}

}  // namespace eng::Tweens
