/*
 * Slides a rectangle along one axis by the unfilled share of its own size.
 */
#include "road/FillAmountBaseRect.h"

#include <cmath>

#include "engine/data/ComponentRegistry.h"
#include "engine/ui/RectTransform.h"

void FillAmountBaseRect::SetFillAmount(float v) {
    if (std::isnan(v)) return;
    fill_ = v;
    auto* rect = dynamic_cast<eng::RectTransform*>(Rect ? Rect.get() : transform());
    if (!rect) return;
    // The other axis keeps its position. At width 200, a fill of 0.25 gives x = -0.75 * 200 =
    // -150; values outside 0 to 1 are not clamped.
    eng::Vector3 p = rect->localPosition();
    const eng::Rect size = rect->rect();
    if (FillAmountBaseType == FillAmountType::BaseWidht)
        p.x = (v - 1) * size.width;
    else
        p.y = (v - 1) * size.height;
    rect->SetLocalPosition(p);
}

CARLOT_REGISTER_COMPONENT(FillAmountBaseRect, .Field("Rect", &FillAmountBaseRect::Rect)
                                                  .Field("FillAmountBaseType", &FillAmountBaseRect::FillAmountBaseType))
