#pragma once
// A particle effect's state: playing, emitting, its time within the duration, and how long its
// last particles live on after emission ends. The desktop front end draws the particles; headless
// only the state moves. Like audio, playOnAwake starts the effect whenever it becomes active and
// enabled, and deactivating it stops and clears it.
#include "engine/core/Component.h"
#include "engine/media/MediaClock.h"

namespace eng {

enum class ParticleSystemStopBehavior { StopEmittingAndClear, StopEmitting };

class ParticleSystem : public Behaviour, public detail::MediaTimed {
public:
    float duration() const { return duration_; }
    void SetDuration(float seconds);  // at least 0.05 s
    bool loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }
    bool playOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool value) { playOnAwake_ = value; }
    // How long a particle lives: the effect stays alive this long after emission ends.
    float startLifetime() const { return startLifetime_; }
    void SetStartLifetime(float seconds);
    bool useUnscaledTime() const { return useUnscaledTime_; }
    void SetUseUnscaledTime(bool value) { useUnscaledTime_ = value; }
    // The emission switch: off, a playing effect emits nothing.
    bool emissionEnabled() const { return emission_; }
    void SetEmissionEnabled(bool on) { emission_ = on; }

    bool isPlaying() const { return state_ == State::Playing; }
    bool isPaused() const { return state_ == State::Paused; }
    bool isEmitting() const;
    // Not playing and no particle left.
    bool isStopped() const { return state_ == State::Stopped && aliveFor_ <= 0; }
    // Seconds into the current cycle.
    float time() const { return time_; }
    // Times the effect started from the beginning.
    int playCount() const { return playCount_; }

    // Starts from the beginning, or resumes a paused effect; a playing effect goes on.
    void Play(bool withChildren = true);
    void Pause(bool withChildren = true);
    void Stop(bool withChildren = true,
              ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    // Removes every particle; the playing state stays.
    void Clear(bool withChildren = true);

    void OnEnable() override;
    void OnDisable() override;

private:
    enum class State { Stopped, Playing, Paused };
    template <class Fn>
    void Each(bool withChildren, Fn fn);
    void PlaySelf();
    void StopSelf(ParticleSystemStopBehavior behavior);
    void AdvanceMedia(float realDt, float scaledDt) override;

    float duration_ = 5;
    float startLifetime_ = 5;
    bool loop_ = true;
    bool playOnAwake_ = true;
    bool useUnscaledTime_ = false;
    bool emission_ = true;
    State state_ = State::Stopped;
    float time_ = 0;
    bool cycleDone_ = false;  // a non-looping effect has emitted its whole duration
    float aliveFor_ = 0;      // once emission ended: how long particles still live
    int playCount_ = 0;
};

}  // namespace eng
