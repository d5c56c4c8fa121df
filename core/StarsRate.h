#pragma once
// The three-star bar of the old level result: a bar fills to the run's rate and lights each star
// it passes (at just above 0, at 0.5 and at 1), each with a pop and a chime.
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class StarsRate : public eng::Behaviour {
public:
    eng::Ref<eng::Image> StarsRateImg;
    // Three unlit and three lit stars as children, in star order.
    eng::Ref<eng::Transform> StarsGrayContent;
    eng::Ref<eng::Transform> StarsLightContent;
    // The labels under the three marks.
    std::vector<eng::Ref<eng::Text>> StarsTargetText;

    static constexpr float kFillTime = 1.5f;
    static constexpr float kDoneDelay = 0.35f;

    // Empty bar, no star lit, the marks labelled m1, m2, m3 (each followed by "M").
    void Init(int m1, int m2, int m3);
    // Fills the bar from 0 to rate, lighting stars on the way; completedAct 0.35 s after the fill.
    void ShowStars(float rate, std::function<void()> completedAct);

    // The index of the last lit star, -1 for none.
    int LitStars() const { return lastLit_; }

private:
    // Lights the next star when the fill has reached it; false when it has not.
    bool LightNext(float fill);
    void LightStar(int index);
    static bool Reached(int star, float fill);
    eng::GameObject* Star(eng::Transform* content, int index) const;

    int lastLit_ = -1;
};
