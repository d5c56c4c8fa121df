/*
 * Keeps the play state behind game audio and produces no sound itself. Control calls change a
 * source's state, AdvanceMedia moves the clip and one-shot positions on each frame, and Voices
 * turns the result into a snapshot for the mixer. Voice ids and the play log sit in one static
 * state shared by the sources. A player reset empties the log but leaves the id counter running.
 */
#include "engine/media/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/core/Time.h"

namespace eng {
namespace {

// Ids are taken by incrementing first, so the first voice gets 1 and 0 means not started. The
// counter keeps rising over resets, so a mixer following voices by id doesn't take a new voice for
// an old one.
struct AudioState {
    std::vector<AudioPlayRecord> log;
    uint64_t nextVoice = 0;
    bool resetRegistered = false;
};

AudioState& S() {
    static AudioState state;
    return state;
}

}  // namespace

AudioSource::AudioSource() {
    auto& s = S();
    if (s.resetRegistered) return;
    s.resetRegistered = true;
    // The callback captures nothing, so it doesn't depend on the source that happened to register
    // it staying alive.
    Player::OnReset([] { S().log.clear(); });
}

void AudioSource::SetClip(AudioClipPtr clip) {
    if (clip == clip_) return;
    Stop();
    clip_ = std::move(clip);
}

void AudioSource::SetVolume(float v) {
    // The finite test comes first because clamp would let NaN through.
    volume_ = std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f;
}

void AudioSource::SetPitch(float pitch) {
    pitch_ = std::isfinite(pitch) ? std::clamp(pitch, 0.0f, 3.0f) : 1.0f;
}

void AudioSource::SetTime(float seconds) {
    if (!clip_ || !std::isfinite(seconds)) return;
    time_ = std::clamp(seconds, 0.0f, clip_->length());
}

void AudioSource::Play() {
    if (!clip_ || !isActiveAndEnabled()) return;
    state_ = State::Playing;
    time_ = 0;
    // A new id makes a restart of the same clip a new voice to the mixer. Resuming keeps the old
    // id and adds no log record.
    voiceId_ = ++S().nextVoice;
    Record(*clip_, volume_, false);
}

void AudioSource::Pause() {
    // A source paused while disabled stays paused when enabled again.
    if (state_ == State::Playing || state_ == State::DisabledWhilePlaying) state_ = State::Paused;
}

void AudioSource::UnPause() {
    if (state_ == State::Paused && isActiveAndEnabled()) state_ = State::Playing;
}

void AudioSource::Stop() {
    state_ = State::Stopped;
    time_ = 0;
    oneShots_.clear();
}

void AudioSource::PlayOneShot(AudioClipPtr clip, float volumeScale) {
    if (!clip || !isActiveAndEnabled()) return;
    float scale = std::isfinite(volumeScale) ? std::max(volumeScale, 0.0f) : 0.0f;
    uint64_t id = ++S().nextVoice;
    // The clip is read for the log before it is moved into the list. The scale has no upper limit:
    // volume 0.5 with scale 3 logs 1.5. Mute doesn't show in the logged volume.
    Record(*clip, volume_ * scale, true);
    oneShots_.push_back({std::move(clip), scale, 0.0f, id});
}

void AudioSource::OnEnable() {
    if (state_ == State::DisabledWhilePlaying)
        state_ = State::Playing;
    else if (state_ == State::Stopped && playOnAwake_ && clip_)
        Play();
}

void AudioSource::OnDisable() {
    // A source that was already paused keeps that state, so OnEnable won't resume it.
    if (state_ == State::Playing) state_ = State::DisabledWhilePlaying;
    oneShots_.clear();
}

void AudioSource::AdvanceMedia(float realDt, float /*scaledDt*/) {
    const float step = realDt * pitch_;
    // One-shots move before the state check, so they play on while the clip is paused or stopped.
    for (auto& shot : oneShots_)
        shot.position += step;
    oneShots_.erase(std::remove_if(oneShots_.begin(), oneShots_.end(),
                                   [](const OneShot& s) { return s.position >= s.clip->length(); }),
                    oneShots_.end());
    if (state_ != State::Playing || !clip_) return;
    time_ += step;
    const float length = clip_->length();
    if (time_ < length) return;
    // Wrapping keeps the overshoot: a 2 s clip that reaches 2.2 s goes on at 0.2 s. A clip of
    // length 0 can't wrap, since fmod by zero gives NaN, so it stops even when looping.
    if (loop_ && length > 0) {
        time_ = std::fmod(time_, length);
        return;
    }
    state_ = State::Stopped;
    time_ = 0;
}

std::vector<AudioVoice> AudioSource::Voices() const {
    std::vector<AudioVoice> out;
    if (state_ == State::Playing && clip_)
        out.push_back({this, clip_, voiceId_, time_, Audible(volume_), pitch_, loop_, false});
    // The scale is stored apart from the source volume, so a later SetVolume or SetMute also
    // affects one-shots already playing.
    for (const auto& shot : oneShots_)
        out.push_back(
            {this, shot.clip, shot.id, shot.position, Audible(volume_ * shot.scale), pitch_, false, true});
    return out;
}

std::vector<AudioVoice> AudioSource::ActiveVoices() {
    std::vector<AudioVoice> out;
    // The clock also holds other kinds of media, so the cast picks out the audio sources.
    for (detail::MediaTimed* m : detail::MediaClock::Items())
        if (auto* source = dynamic_cast<AudioSource*>(m)) {
            auto voices = source->Voices();
            out.insert(out.end(), voices.begin(), voices.end());
        }
    return out;
}

const std::vector<AudioPlayRecord>& AudioSource::PlayLog() {
    return S().log;
}

void AudioSource::ClearPlayLog() {
    S().log.clear();
}

void AudioSource::Record(const AudioClip& clip, float volume, bool oneShot) {
    S().log.push_back({gameObject() ? gameObject()->name() : std::string(), clip.name(), volume, oneShot,
                       oneShot ? false : loop_, Time::realtimeSinceStartup(), Time::frameCount()});
}

}  // namespace eng
