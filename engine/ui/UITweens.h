#pragma once
// Tweens of UI values: fades, fills, colours, anchored positions and sizes. Each is keyed by the
// component it changes (a rect transform's tweens by the transform, with its move tweens), so
// Tweens::Kill(component) stops it, and it ends quietly when the component is destroyed.
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace eng {

class CanvasGroup;
class Graphic;
class Image;
class RectTransform;

namespace Tweens {

// Alpha of an image's or a text's colour, or of a canvas group.
Tween DOFade(Graphic* graphic, float to, float duration);
Tween DOFade(CanvasGroup* group, float to, float duration);
Tween DOColor(Graphic* graphic, const Color& to, float duration);
Tween DOFillAmount(Image* image, float to, float duration);
Tween DOAnchorPos(RectTransform* rect, Vector2 to, float duration);
Tween DOAnchorPosX(RectTransform* rect, float to, float duration);
Tween DOAnchorPosY(RectTransform* rect, float to, float duration);
Tween DOSizeDelta(RectTransform* rect, Vector2 to, float duration);

}  // namespace Tweens
}  // namespace eng
