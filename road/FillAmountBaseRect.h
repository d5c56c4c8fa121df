#pragma once
// A bar that shows its fill by sliding its rectangle out of a masked frame instead of cutting an
// image: a full bar sits in place, an empty one is shifted by its whole width (or height).
#include "engine/core/Component.h"
#include "engine/core/Transform.h"

enum class FillAmountType { BaseWidht = 0, BaseHeight = 1 };

class FillAmountBaseRect : public eng::Behaviour {
public:
    eng::Ref<eng::Transform> Rect;
    ::FillAmountType FillAmountBaseType = FillAmountType::BaseWidht;

    float FillAmount() const { return fill_; }
    void SetFillAmount(float v);

private:
    float fill_ = 1;
};
