#pragma once
// The tween machinery behind the handles (engine-internal): one timeline per tween, moved to a point
// in time by Goto, which applies the value and runs the callbacks. Builders subclass it.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace eng::detail {

class TweenCore {
public:
    virtual ~TweenCore() = default;

    // ---- settings
    float delay = 0;
    float duration = 0;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    std::shared_ptr<const AnimationCurve> curve;
    bool ignoreTimeScale = false;
    bool relative = false;
    Ref<Object> target;
    const Object* key = nullptr;  // the target's address, kept for the manager's index
    // The object the tween writes to (a builder's transform), checked even when the tween is
    // keyed by another target.
    Ref<Object> subject;
    bool hasSubject = false;
    std::string id;
    std::function<void()> onStart, onUpdate, onComplete, onKill;

    // ---- state
    double time = 0;  // seconds since the tween was made to play, delay included
    bool playing = true;
    bool started = false;
    bool completed = false;
    bool killed = false;
    SequenceCore* parent = nullptr;
    int64_t bornFrame = 0;

    bool TargetGone() const { return (key && !target) || (hasSubject && !subject); }
    // Loops to play, -1 for ever.
    int Cycles() const { return loops < 0 ? -1 : (loops < 1 ? 1 : loops); }
    // Time at which the last loop ends (infinite for endless loops).
    double EndTime() const;
    float Eased(float t) const;

    // Moves the tween to `total` seconds since it was made to play: starts it when its delay is
    // over, applies the value and, unless silent, runs its callbacks.
    void Goto(double total, bool silent);
    // Jumps to the end (of the current loop, for endless loops) with callbacks, then ends.
    void CompleteNow();
    // Ends the tween; OnKill runs unless quiet or the target is gone.
    virtual void End(bool quiet);
    // Back to the start values, silently.
    virtual void Rewind();

protected:
    bool rendering_ = false;  // inside Goto: a callback asking to complete must not update again

    // Reads the start values, when the delay is over.
    virtual void Startup() {}
    // Applies the eased progress of loop `cycle` (counted from 0).
    virtual void Apply(float eased, int64_t cycle, bool silent) = 0;
};

// Tweens without a value of their own: delayed calls and a sequence's callbacks.
class CallbackCore : public TweenCore {
protected:
    void Apply(float, int64_t, bool) override {}
};

class SequenceCore : public TweenCore {
public:
    SequenceCore() { ease = Ease::Linear; }

    // Things can be added until the sequence starts or is put into another one.
    bool Open() const { return !killed && !started && !parent; }
    bool CanAdd(const TweenCore* child) const;
    void Add(std::shared_ptr<TweenCore> child, double at);
    // Moves everything later by `seconds`.
    void Shift(double seconds);
    double lastInsert = 0;  // where the last thing was added, for Join

    void End(bool quiet) override;
    void Rewind() override;

protected:
    void Apply(float eased, int64_t cycle, bool silent) override;

private:
    struct Item {
        std::shared_ptr<TweenCore> tween;
        double start;
    };
    void MoveTo(double position, bool silent);
    void RewindChildren();

    std::vector<Item> items_;  // ordered by start
    double position_ = -1;     // timeline position reached in the current loop; -1 before the start
    int64_t cycle_ = 0;
};

}  // namespace eng::detail
