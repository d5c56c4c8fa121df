#pragma once
// Keeps two labels centred as a pair (a number and its icon) with a fixed gap between their
// facing edges, whatever their widths.
#include "engine/core/Component.h"
#include "engine/ui/RectTransform.h"

class RectAdaptive : public eng::Behaviour {
public:
    eng::Ref<eng::RectTransform> LeftRectTrf;
    eng::Ref<eng::RectTransform> RightRectTrf;
    float MidSpace = 0;

    void Update() override;
};
