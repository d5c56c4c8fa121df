/*
 * Decides whether a screen point hits a graphic, and finds the rect and canvas it works with.
 * Raycast tests the graphic's own rectangle first, then climbs the hierarchy, where one blocking
 * group or one enabled mask that misses the point refuses the hit. EventSystem asks from the
 * topmost graphic down, so a refusal lets the ray go on to what lies beneath.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace eng {

void Graphic::SetAlpha(float a) {
    Color c = color_;
    c.a = Mathf::Clamp01(a);
    SetColor(c);
}

RectTransform* Graphic::rectTransform() const {
    // Null when the object has a plain Transform; Raycast then reports no hit.
    return gameObject() ? dynamic_cast<RectTransform*>(transform()) : nullptr;
}

Canvas* Graphic::canvas() const {
    return GetComponentInParent<Canvas>();
}

bool Graphic::Raycast(Vector2 sp, const Camera* cam) const {
    if (!isActiveAndEnabled()) return false;
    const RectTransform* rt = rectTransform();
    if (!rt || !RectTransformUtility::RectangleContainsScreenPoint(rt, sp, cam)) return false;
    // Kept across the whole climb: once a group ignores its parents, later groups are skipped
    // while masks higher up still clip.
    bool ignoreParentGroups = false;
    for (const Transform* t = transform(); t; t = t->parent()) {
        // Acted on only after the inner loop, so the other components on the canvas's object still
        // count.
        bool stop = false;
        for (const auto& c : t->gameObject()->components()) {
            Component* comp = c.get();
            if (auto* canvas = dynamic_cast<Canvas*>(comp)) {
                // A canvas that sorts on its own also ends what groups and masks above it say.
                stop = stop || canvas->overrideSorting();
            } else if (auto* group = dynamic_cast<CanvasGroup*>(comp)) {
                if (!group->enabled() || ignoreParentGroups) continue;
                ignoreParentGroups = group->ignoreParentGroups();
                if (!group->blocksRaycasts()) return false;
            } else if (auto* mask = dynamic_cast<Mask*>(comp)) {
                if (mask->enabled() &&
                    !RectTransformUtility::RectangleContainsScreenPoint(mask->rectTransform(), sp, cam))
                    return false;
            } else if (auto* mask2 = dynamic_cast<RectMask2D*>(comp)) {
                if (mask2->enabled() &&
                    !RectTransformUtility::RectangleContainsScreenPoint(mask2->rectTransform(), sp, cam))
                    return false;
            }
        }
        if (stop) break;
    }
    return true;
}

}  // namespace eng
