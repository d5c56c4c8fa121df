/*
 * Moves tweens along their timelines and implements the handles that configure them. Goto turns a
 * time into a loop and a progress, eases it, hands it to the virtual Apply and runs the callbacks;
 * a sequence's Apply calls Goto on its children in turn, so nesting needs no separate path.
 * Reaching the end only sets completed, while End sets killed, after which Goto does nothing.
 * Callbacks may kill the tween being moved, so killed is tested again after they run.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/tween/TweenCore.h"
#include "engine/tween/TweenManager.h"

namespace eng {
namespace detail {

// ---- TweenCore

double TweenCore::EndTime() const {
    // Delay 1, duration 2 and 3 loops end at 7: the delay counts once, not per loop.
    int cycles = Cycles();
    if (cycles < 0) return std::numeric_limits<double>::infinity();
    return delay + static_cast<double>(duration) * cycles;
}

// A curve with keys takes precedence over ease. Progress is mapped onto its key times: with keys
// from 2 to 6, t = 0.5 samples time 4.
float TweenCore::Eased(float t) const {
    if (!curve || curve->length() == 0) return ApplyEase(ease, t);
    float first = curve->keys().front().time, last = curve->keys().back().time;
    return curve->Evaluate(first + (last - first) * t);
}

void TweenCore::Goto(double total, bool silent) {
    if (killed) return;
    if (TargetGone()) {
        End(true);  // nothing may run for a destroyed object
        return;
    }
    if (total < delay) {
        // Moved back into the delay (a restart, a sequence going back): show the start values.
        bool wasPast = time >= delay;
        time = total;
        // Only the step that crosses back into the delay writes the start values; later steps
        // within it just record the time.
        if (started && wasPast) Apply(Eased(0), 0, true);
        return;
    }
    time = total;
    if (!started) {
        // Nothing here clears this flag, not even Rewind, so a replay keeps the start values
        // already read and does not run onStart again.
        started = true;
        Startup();
        if (!silent && onStart) onStart();
        if (killed) return;
    }
    double active = std::max(0.0, total - delay);
    int cycles = Cycles();
    // A zero duration is done as soon as the delay is over, with t left at 1.
    bool done = cycles > 0 && active >= static_cast<double>(duration) * cycles;
    int64_t cycle = 0;
    double t = 1;
    if (done) {
        cycle = cycles - 1;
    } else if (duration > 0) {
        // Duration 2 and active 3.5 give loop 1 at t = 0.75; Yoyo then mirrors the odd loop to
        // 0.25.
        cycle = static_cast<int64_t>(std::floor(active / duration));
        t = (active - static_cast<double>(cycle) * duration) / duration;
    }
    if (loopType == LoopType::Yoyo && cycle % 2 == 1) t = 1 - t;
    // Completing from one of its own callbacks jumps to the end without another update.
    bool reentered = rendering_;
    rendering_ = true;
    Apply(Eased(static_cast<float>(t)), cycle, silent);
    if (!killed && !silent && !reentered && onUpdate) onUpdate();
    if (!killed && done && !completed) {
        // Set before the callback, so completing again from inside onComplete does not run it
        // twice.
        completed = true;
        if (!silent && onComplete) onComplete();
    }
    // Restoring the earlier value, not false, keeps an outer Goto marked as rendering after a
    // nested one returns.
    rendering_ = reentered;
}

void TweenCore::CompleteNow() {
    if (killed) return;
    if (Cycles() < 0) {
        double active = std::max(0.0, time - delay);
        // An endless tween becomes finite so EndTime has a value: duration 2 and active 5 give 3
        // loops, ending 6 seconds after the delay.
        loops = duration > 0 ? static_cast<int>(std::floor(active / duration)) + 1 : 1;
    }
    Goto(EndTime(), false);
}

void TweenCore::End(bool quiet) {
    if (killed) return;
    // Set before onKill, so a Kill from that callback returns at once.
    killed = true;
    if (!quiet && !TargetGone() && onKill) onKill();
}

// Leaves time alone; callers reset it themselves.
void TweenCore::Rewind() {
    completed = false;
    if (started) Apply(Eased(0), 0, true);
}

// ---- SequenceCore

bool SequenceCore::CanAdd(const TweenCore* child) const {
    if (!Open()) return false;
    // The parent test also rules out cycles: once B is inside A, B is no longer open and cannot
    // take A in.
    return child && child != this && !child->killed && !child->started && !child->parent;
}

void SequenceCore::Add(std::shared_ptr<TweenCore> child, double at) {
    at = std::max(0.0, at);
    // From here on the manager stops ticking the child and drops it at its next compaction.
    child->parent = this;
    child->time = 0;
    if (child->loops < 0) child->loops = 1;  // a timeline has an end
    if (!key && child->key) {
        TweenManager::Get().Retarget(*this, child->target.get());
    }
    // Needs the finite loop count set above. A child with delay 0.5 and duration 2 added at 1 ends
    // at 3.5, so a 3 second timeline grows to 3.5; a shorter child changes nothing.
    duration = static_cast<float>(std::max<double>(duration, at + child->EndTime()));
    lastInsert = at;
    // Items with equal starts stay in the order they were added.
    auto pos = std::upper_bound(items_.begin(), items_.end(), at,
                                [](double t, const Item& item) { return t < item.start; });
    items_.insert(pos, Item{std::move(child), at});
}

void SequenceCore::Shift(double seconds) {
    for (auto& item : items_)
        item.start += seconds;
    duration = static_cast<float>(duration + seconds);
    // Moved too, so a following Join still lines up with the same item.
    lastInsert += seconds;
}

void SequenceCore::Apply(float eased, int64_t cycle, bool silent) {
    // Overshooting eases are held within the timeline.
    double target = std::clamp<double>(eased * static_cast<double>(duration), 0.0, duration);
    if (cycle != cycle_) {
        // Finish the loop being played before turning into the next one.
        bool backward = loopType == LoopType::Yoyo && cycle_ % 2 == 1;
        MoveTo(backward ? 0.0 : duration, silent);
        if (killed) return;
        // Yoyo turns around from the end just reached; other loop types need the children back at
        // their start to play again.
        if (loopType != LoopType::Yoyo) RewindChildren();
        cycle_ = cycle;
    }
    MoveTo(target, silent);
}

void SequenceCore::MoveTo(double position, bool silent) {
    // position_ starts at -1, so a move to 0 counts as forward and reaches items at 0.
    if (position >= position_) {
        // Forward: everything due by now, in timeline order, each to where it should be.
        for (size_t i = 0; i < items_.size(); ++i) {
            // The copy shares ownership of the child while its callbacks run.
            Item item = items_[i];
            if (item.start > position) break;
            TweenCore& c = *item.tween;
            if (c.killed || c.completed) continue;
            // Capped so a child passed in one big step lands exactly on its end: started at 1 and
            // lasting 2, it gets 2 at position 4.
            c.Goto(std::min(position - item.start, c.EndTime()), silent);
            if (killed) return;
        }
    } else {
        // Backward (yoyo): undo in reverse order, silently, so the earliest tween decides the value.
        for (size_t i = items_.size(); i-- > 0;) {
            Item item = items_[i];
            TweenCore& c = *item.tween;
            if (c.killed || !c.started) continue;
            double local = std::clamp(position - item.start, 0.0, c.EndTime());
            // Skips children the move has not reached. One spanning 1 to 3 is untouched going back
            // from 5 to 4, but goes to local time 1 at position 2.
            if (c.time <= local && position >= item.start) continue;
            c.Goto(local, true);
            // Lets the next forward pass play the child and run its callbacks again.
            c.completed = false;
        }
    }
    position_ = position;
}

void SequenceCore::RewindChildren() {
    // Last to first, so where children write the same value, the earliest one's start value
    // remains.
    for (size_t i = items_.size(); i-- > 0;) {
        TweenCore& c = *items_[i].tween;
        if (c.killed) continue;
        c.Rewind();
        c.time = 0;
    }
    position_ = -1;
}

void SequenceCore::Rewind() {
    completed = false;
    RewindChildren();
    cycle_ = 0;
}

void SequenceCore::End(bool quiet) {
    if (killed) return;
    // Read before onKill runs, as that callback could change whether the target still exists.
    bool quietHere = quiet || TargetGone();
    TweenCore::End(quiet);
    for (auto& item : items_)
        item.tween->End(quietHere);
}

}  // namespace detail

// ---- Tween handle

Tween& Tween::SetEase(Ease ease) {
    if (core_) {
        core_->ease = ease;
        // Eased would prefer a leftover curve over the new ease.
        core_->curve.reset();
    }
    return *this;
}

Tween& Tween::SetEase(AnimationCurve curve) {
    if (core_) core_->curve = std::make_shared<const AnimationCurve>(std::move(curve));
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    // A parent sequence has already counted this delay in its duration, so it must not change
    // after nesting.
    if (core_ && !core_->started && !core_->parent) core_->delay = std::max(0.0f, seconds);
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (core_ && !core_->parent) {
        core_->loops = loops;
        core_->loopType = type;
    }
    return *this;
}

Tween& Tween::SetUpdate(bool ignoreTimeScale) {
    if (core_) core_->ignoreTimeScale = ignoreTimeScale;
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    if (core_) core_->relative = relative;
    return *this;
}

Tween& Tween::SetTarget(Object* target) {
    if (core_ && !core_->killed) TweenManager::Get().Retarget(*core_, target);
    return *this;
}

Tween& Tween::SetId(std::string id) {
    if (core_) core_->id = std::move(id);
    return *this;
}

Tween& Tween::OnStart(std::function<void()> fn) {
    if (core_) core_->onStart = std::move(fn);
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> fn) {
    if (core_) core_->onUpdate = std::move(fn);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> fn) {
    if (core_) core_->onComplete = std::move(fn);
    return *this;
}

Tween& Tween::OnKill(std::function<void()> fn) {
    if (core_) core_->onKill = std::move(fn);
    return *this;
}

void Tween::Kill(bool complete) {
    if (!core_ || core_->killed) return;
    // Keep the tween alive through its own callbacks, which may drop the last other handle.
    auto keep = core_;
    // A nested tween is not jumped to its end, since its time belongs to the sequence; it is only
    // ended.
    if (complete && !keep->parent) keep->CompleteNow();
    keep->End(false);
}

void Tween::Pause() {
    if (core_ && !core_->parent) core_->playing = false;
}

void Tween::Play() {
    if (core_ && !core_->parent) core_->playing = true;
}

void Tween::Restart() {
    if (!core_ || core_->killed || core_->parent) return;
    // Time restarts at 0 below, so the delay is waited out again.
    core_->Rewind();
    core_->time = 0;
    core_->playing = true;
}

bool Tween::IsActive() const {
    return core_ && !core_->killed;
}

bool Tween::IsPlaying() const {
    return IsActive() && core_->playing;
}

float Tween::Elapsed() const {
    if (!core_) return 0.0f;
    double active = std::max(0.0, core_->time - core_->delay);
    // Caps the time at the last loop's end: delay 1, duration 2 and time 4 give 2. Endless tweens
    // have no cap.
    return static_cast<float>(std::min(active, core_->EndTime() - core_->delay));
}

float Tween::Duration() const {
    return core_ ? core_->duration : 0.0f;
}

Object* Tween::target() const {
    return core_ ? core_->target.get() : nullptr;
}

const std::string& Tween::id() const {
    // Static, so the reference returned for an empty handle stays valid.
    static const std::string none;
    return core_ ? core_->id : none;
}

// ---- Sequence handle

Sequence::Sequence(std::shared_ptr<detail::SequenceCore> core) : Tween(std::move(core)) {}

detail::SequenceCore* Sequence::seq() const {
    // The cast is unchecked and relies on the constructor accepting only a SequenceCore.
    return static_cast<detail::SequenceCore*>(core_.get());
}

Sequence& Sequence::Insert(float at, const Tween& tween) {
    detail::SequenceCore* s = seq();
    if (!s) return *this;
    auto child = tween.core_;
    if (!s->CanAdd(child.get())) {
        Log::Error("a tween can join a sequence only before either of them has started, and only once");
        return *this;
    }
    s->Add(std::move(child), at);
    return *this;
}

Sequence& Sequence::Append(const Tween& tween) {
    return seq() ? Insert(seq()->duration, tween) : *this;
}

Sequence& Sequence::Join(const Tween& tween) {
    return seq() ? Insert(static_cast<float>(seq()->lastInsert), tween) : *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    detail::SequenceCore* s = seq();
    if (!s || !s->Open()) return *this;
    // Taken before the duration grows: after 2 seconds plus an interval of 1, Join lands at 2 and
    // Append at 3.
    s->lastInsert = s->duration;
    s->duration += std::max(0.0f, seconds);
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    detail::SequenceCore* s = seq();
    if (!s || !s->Open()) return *this;
    s->Shift(std::max(0.0f, seconds));
    return *this;
}

Sequence& Sequence::InsertCallback(float at, std::function<void()> fn) {
    detail::SequenceCore* s = seq();
    if (!s || !s->Open()) return *this;
    auto call = std::make_shared<detail::CallbackCore>();
    // With zero duration the core completes on the first forward Goto, which runs fn; silent
    // backward moves do not.
    call->onComplete = std::move(fn);
    s->Add(std::move(call), at);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
    return seq() ? InsertCallback(seq()->duration, std::move(fn)) : *this;
}

}  // namespace eng
