/*
 * Places two rectangles side by side around x = 0, again every frame because their widths may
 * change.
 */
#include "core/RectAdaptive.h"

#include "engine/data/ComponentRegistry.h"

void RectAdaptive::Update() {
    if (!LeftRectTrf || !RightRectTrf) return;
    float wL = LeftRectTrf->rect().width;
    float wR = RightRectTrf->rect().width;
    // Half the pair's full width. Widths 60 and 40 with gap 10 give 55: centres at -25 and 35,
    // facing edges at 5 and 15.
    float half = (MidSpace + wR + wL) / 2.0f;
    eng::Vector3 right = RightRectTrf->localPosition();
    right.x = half - wR / 2.0f;
    RightRectTrf->SetLocalPosition(right);
    eng::Vector3 left = LeftRectTrf->localPosition();
    left.x = -(half - wL / 2.0f);
    LeftRectTrf->SetLocalPosition(left);
}

CARLOT_REGISTER_COMPONENT(RectAdaptive, .Field("LeftRectTrf", &RectAdaptive::LeftRectTrf)
                                            .Field("RightRectTrf", &RectAdaptive::RightRectTrf)
                                            .Field("MidSpace", &RectAdaptive::MidSpace))
