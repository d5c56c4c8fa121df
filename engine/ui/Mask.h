#pragma once
// Clipping: what lies under a mask is drawn, and hit, only inside the mask's rectangle. Mask clips
// to its graphic's rectangle (and may hide that graphic); RectMask2D clips to its own rectangle.
#include "engine/core/Component.h"

namespace eng {

class RectTransform;

class Mask : public Behaviour {
public:
    bool showMaskGraphic() const { return showMaskGraphic_; }
    void SetShowMaskGraphic(bool value) { showMaskGraphic_ = value; }
    RectTransform* rectTransform() const;

private:
    bool showMaskGraphic_ = true;
};

class RectMask2D : public Behaviour {
public:
    RectTransform* rectTransform() const;
};

}  // namespace eng
