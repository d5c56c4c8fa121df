/*
 * Runs the timing of a particle effect without simulating single particles. Play, Pause, Stop and
 * Clear go through Each to one system or to those among the children, and AdvanceMedia moves the
 * state on each frame. Two clocks matter: time_ runs through the emission cycle, and aliveFor_
 * counts down the life of the last particles once emission has ended.
 */
#include "engine/media/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"

namespace eng {

void ParticleSystem::SetDuration(float seconds) {
    // The lower limit also keeps the fmod in AdvanceMedia from dividing by zero.
    if (std::isfinite(seconds)) duration_ = std::max(seconds, 0.05f);
}

void ParticleSystem::SetStartLifetime(float seconds) {
    if (std::isfinite(seconds)) startLifetime_ = std::max(seconds, 0.0f);
}

bool ParticleSystem::isEmitting() const {
    return state_ == State::Playing && emission_ && !cycleDone_;
}

template <class Fn>
void ParticleSystem::Each(bool withChildren, Fn fn) {
    if (!withChildren) {
        fn(this);
        return;
    }
    for (ParticleSystem* p : GetComponentsInChildren<ParticleSystem>(true))
        fn(p);
}

void ParticleSystem::Play(bool withChildren) {
    Each(withChildren, [](ParticleSystem* p) { p->PlaySelf(); });
}

void ParticleSystem::PlaySelf() {
    if (!isActiveAndEnabled()) return;
    // Resuming leaves the times and playCount_ alone; a start from Stopped resets the times and
    // counts as a new play.
    if (state_ == State::Paused) {
        state_ = State::Playing;
        return;
    }
    if (state_ == State::Playing) return;
    state_ = State::Playing;
    time_ = 0;
    cycleDone_ = false;
    aliveFor_ = 0;
    ++playCount_;
}

void ParticleSystem::Pause(bool withChildren) {
    Each(withChildren, [](ParticleSystem* p) {
        if (p->state_ == State::Playing) p->state_ = State::Paused;
    });
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
    Each(withChildren, [behavior](ParticleSystem* p) { p->StopSelf(behavior); });
}

// A stop during the cycle gives the last particles a full startLifetime_. Once the cycle is done
// their countdown is already running and keeps its value: with a lifetime of 5 s, a stop 2 s after
// the cycle ended leaves 3 s.
void ParticleSystem::StopSelf(ParticleSystemStopBehavior behavior) {
    // Particles already out live on unless the stop clears them.
    if (state_ != State::Stopped) aliveFor_ = cycleDone_ ? aliveFor_ : startLifetime_;
    state_ = State::Stopped;
    time_ = 0;
    cycleDone_ = false;
    if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) aliveFor_ = 0;
}

void ParticleSystem::Clear(bool withChildren) {
    Each(withChildren, [](ParticleSystem* p) { p->aliveFor_ = 0; });
}

void ParticleSystem::OnEnable() {
    if (playOnAwake_) PlaySelf();
}

void ParticleSystem::OnDisable() {
    StopSelf(ParticleSystemStopBehavior::StopEmittingAndClear);
}

void ParticleSystem::AdvanceMedia(float realDt, float scaledDt) {
    const float dt = useUnscaledTime_ ? realDt : scaledDt;
    if (state_ == State::Paused) return;
    // The countdown comes before the Playing check so that particles also die out after a stop. A
    // paused effect has returned by then and its particles keep their remaining time.
    if (aliveFor_ > 0) aliveFor_ = std::max(aliveFor_ - dt, 0.0f);
    if (state_ != State::Playing) return;
    if (cycleDone_) {
        if (aliveFor_ <= 0) state_ = State::Stopped;
        return;
    }
    time_ += dt;
    if (time_ < duration_) return;
    if (loop_) {
        // The overshoot carries into the next cycle: with a duration of 5 s, 5.1 s becomes 0.1 s.
        time_ = std::fmod(time_, duration_);
        return;
    }
    // The last particles live on after the cycle; the effect counts as playing until they die.
    time_ = duration_;
    cycleDone_ = true;
    aliveFor_ = startLifetime_;
    if (aliveFor_ <= 0) state_ = State::Stopped;
}

}  // namespace eng
