#pragma once
// A curve authored as keyframes (time, value and the slopes into and out of each key), evaluated
// with cubic Hermite pieces between keys and held flat outside them. Tweens use it as an ease; the
// game also samples it directly.
#include <vector>

namespace eng {

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;   // slope arriving at the key
    float outTangent = 0;  // slope leaving the key; an infinite slope holds the value until the next key
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    AnimationCurve(std::vector<Keyframe> keys);

    // A straight line from (timeStart, valueStart) to (timeEnd, valueEnd).
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    // The same value over the whole span.
    static AnimationCurve Constant(float timeStart, float timeEnd, float value);
    // Flat at both ends, S-shaped between.
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);

    // Before the first key: its value; after the last: its value; no keys: 0.
    float Evaluate(float time) const;

    // Keeps the keys ordered by time; returns the new key's index.
    int AddKey(const Keyframe& key);
    int AddKey(float time, float value) { return AddKey(Keyframe{time, value, 0, 0}); }
    const std::vector<Keyframe>& keys() const { return keys_; }
    int length() const { return static_cast<int>(keys_.size()); }

private:
    std::vector<Keyframe> keys_;
};

}  // namespace eng
