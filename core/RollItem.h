#pragma once
// One spinning column of a slot-machine roll: a strip of symbol cells, one every 200 units, that
// runs down a whole number of cells and lands on the asked-for symbol. The cells wrap around, so a
// few of them cover the window however far the strip runs.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/ui/CanvasGroup.h"

class RollItem : public eng::Behaviour {
public:
    // The spin's easing (layout data).
    eng::AnimationCurve curve = eng::AnimationCurve::EaseInOut(0, 0, 1, 1);
    eng::Ref<eng::Transform> Content;
    eng::Ref<eng::CanvasGroup> ContentGroup;
    // The symbols of one turn.
    std::vector<int> Values{0, 1, 0, 1};
    int CurrentIndex = 0;
    bool Completed = false;
    int AniPlayedTimes = 0;

    static constexpr float EachItemLength = 200;
    static constexpr float kSpinTime = 8;

    // Strip back at rest on symbol 0.
    void Init();
    // Spins `round` whole turns and on to symbol index, starting after delayTime seconds.
    void StartRoll(int index, int round, float delayTime);
    // Two slow blinks of the strip once it has stopped.
    void ShowCompletedAni();

    void OnEnable() override;

    // The curve as keys (time, value, in slope, out slope), for layouts.
    std::vector<eng::Vector4> CurveKeys() const;
    void SetCurveKeys(std::vector<eng::Vector4> keys);

private:
    // Places the cells around the strip's current place.
    void WrapCells();
};
