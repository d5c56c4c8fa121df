/*
 * Looks up a mask's rectangle on its own object, giving null without an object or a RectTransform
 * there.
 */
#include "engine/ui/Mask.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace eng {

RectTransform* Mask::rectTransform() const {
    return gameObject() ? dynamic_cast<RectTransform*>(transform()) : nullptr;
}

RectTransform* RectMask2D::rectTransform() const {
    return gameObject() ? dynamic_cast<RectTransform*>(transform()) : nullptr;
}

}  // namespace eng
