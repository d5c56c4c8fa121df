#pragma once
// The easing curves a tween can follow: each maps a linear progress 0..1 to an eased one that starts
// at 0 and ends at 1 (Back and Elastic overshoot on the way).
namespace eng {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// Eased progress for a linear progress t in 0..1.
float ApplyEase(Ease ease, float t);

}  // namespace eng
