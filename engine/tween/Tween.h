#pragma once
// Handles on tweens, sequences and delayed calls. A handle shares its tween, so it stays safe to
// keep after the tween ended: every call on an ended (or empty) handle does nothing. Setters return
// the handle, so a tween is set up in one expression:
//   eng::Tweens::DOScale(root, 1.0f, 0.35f).SetEase(eng::Ease::OutBack).OnComplete(done);
// Make every setting before the tween starts (the frame after it is made, or once its delay is
// over) and before it is put into a sequence; a nested tween is driven by its sequence alone.
#include <functional>
#include <memory>
#include <string>

#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Ease.h"

namespace eng {

class Object;
namespace detail {
class TweenCore;
class SequenceCore;
}  // namespace detail

// How a tween with several loops plays them: from the start each time, back and forth, or each
// loop carrying on from where the last one ended (rotations and sequences restart instead).
enum class LoopType { Restart, Yoyo, Incremental };

class Tween {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<detail::TweenCore> core) : core_(std::move(core)) {}

    // Default OutQuad (sequences and delayed calls: Linear).
    Tween& SetEase(Ease ease);
    // The curve's keys, from the first to the last key time, are stretched over the tween.
    Tween& SetEase(AnimationCurve curve);
    // Seconds before the first loop starts; only counted once.
    Tween& SetDelay(float seconds);
    // loops: how many times it plays, -1 for ever (inside a sequence: once).
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // true: counted in real (unscaled) frame time, so the game's time scale neither slows nor stops it.
    Tween& SetUpdate(bool ignoreTimeScale);
    // The end value is read as an offset from the value the tween starts from.
    Tween& SetRelative(bool relative = true);
    // The object the tween belongs to: killed with Tweens::Kill(target), and dropped without a call
    // once the object is destroyed.
    Tween& SetTarget(Object* target);
    Tween& SetId(std::string id);

    // Once, when the tween starts (after its delay), before its first update.
    Tween& OnStart(std::function<void()> fn);
    // After every step, the last one with the final value, before OnComplete.
    Tween& OnUpdate(std::function<void()> fn);
    Tween& OnComplete(std::function<void()> fn);
    // When the tween ends for any reason (completed or killed), except when its target was destroyed.
    Tween& OnKill(std::function<void()> fn);

    // Ends the tween where it stands; with complete it first jumps to the end, running the last
    // update and OnComplete (an endless loop ends at the end of its current loop).
    void Kill(bool complete = false);
    void Complete() { Kill(true); }
    void Pause();
    void Play();
    // Back to the start values and the delay, playing.
    void Restart();

    bool IsActive() const;
    bool IsPlaying() const;
    // Seconds played since the delay ended, over all loops.
    float Elapsed() const;
    // Seconds of one loop.
    float Duration() const;
    Object* target() const;
    const std::string& id() const;

protected:
    friend class Sequence;
    std::shared_ptr<detail::TweenCore> core_;
};

// A timeline of tweens, intervals and callbacks that plays as one tween. The tweens put into it
// belong to it: they stop with it and cannot be run or killed by target on their own. A sequence
// without a target of its own takes the target of the first tween put into it that has one.
class Sequence : public Tween {
public:
    Sequence() = default;
    explicit Sequence(std::shared_ptr<detail::SequenceCore> core);

    // At the end of the timeline.
    Sequence& Append(const Tween& tween);
    // At the same time as the last thing added.
    Sequence& Join(const Tween& tween);
    // At `at` seconds from the timeline's start.
    Sequence& Insert(float at, const Tween& tween);
    Sequence& AppendInterval(float seconds);
    // Moves everything already there later by `seconds`.
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> fn);
    Sequence& InsertCallback(float at, std::function<void()> fn);

private:
    detail::SequenceCore* seq() const;
};

}  // namespace eng
