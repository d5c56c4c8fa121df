#pragma once
// The three-star bar of the old level result: a bar fills to the run's rate and lights each star
// it passes (at just above 0, at 0.5 and at 1), each with a pop and a chime.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class StarsRate : public eng::Behaviour {
public:
    // Registers a bar class under a name with the bar's fields (the twins share them).
    template <class Bar>
    static void RegisterBar(const char* name);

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

protected:
    // Empty bar, grey stars, the three marks' labels as given.
    void Reset(const std::string (&labels)[3]);
    // The star's pop (0 to 1.15 in 0.2 s, back to 1 in 0.1 s) and its chime.
    void LightStar(int index);

private:
    // Lights the next star when the fill has reached it; false when it has not.
    bool LightNext(float fill);
    static bool Reached(int star, float fill);
    eng::GameObject* Star(eng::Transform* content, int index) const;

    int lastLit_ = -1;
};

template <class Bar>
void StarsRate::RegisterBar(const char* name) {
    eng::ComponentRegistry::Type<Bar>(name)
        .Field("StarsRateImg", &Bar::StarsRateImg)
        .Field("StarsGrayContent", &Bar::StarsGrayContent)
        .Field("StarsLightContent", &Bar::StarsLightContent)
        .Field("StarsTargetText", &Bar::StarsTargetText);
}
