#pragma once
// A UI picture: a sprite named by its resource path, tinted by the colour; Filled images show
// only a part of the sprite (bars, round timers).
#include <string>

#include "engine/ui/Graphic.h"

namespace eng {

class Image : public Graphic {
public:
    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
    // Where the fill starts, for each method.
    enum class OriginHorizontal { Left = 0, Right = 1 };
    enum class OriginVertical { Bottom = 0, Top = 1 };
    enum class Origin360 { Bottom = 0, Right = 1, Top = 2, Left = 3 };

    // A resource path such as "UI/Icons/coin" ("\" and "/" both separate); empty draws a plain
    // rectangle in the colour.
    const std::string& sprite() const { return sprite_; }
    void SetSprite(const std::string& path);

    Type type() const { return type_; }
    void SetType(Type t) { type_ = t; }
    // 0 to 1; values outside are clamped.
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float v);
    FillMethod fillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod m) { fillMethod_ = m; }
    int fillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(int origin) { fillOrigin_ = origin; }
    bool fillClockwise() const { return fillClockwise_; }
    void SetFillClockwise(bool value) { fillClockwise_ = value; }
    bool preserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool value) { preserveAspect_ = value; }

private:
    std::string sprite_;
    Type type_ = Type::Simple;
    float fillAmount_ = 1.0f;
    FillMethod fillMethod_ = FillMethod::Radial360;
    int fillOrigin_ = 0;
    bool fillClockwise_ = true;
    bool preserveAspect_ = false;
};

}  // namespace eng
