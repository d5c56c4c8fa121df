#pragma once
// A sound player on a game object: one clip (looping or not) plus one-shots mixed over it. The
// engine keeps the state and moves play time on with real frame time; the desktop front end pulls
// the voices each frame and mixes them, and headless tests ask what is playing.
//
// Play always starts the clip from its beginning (also after Pause; UnPause resumes). A source
// that is disabled or whose object goes inactive while playing pauses, and resumes where it was
// when enabled again; its one-shots are dropped. A stopped source with playOnAwake starts its clip
// whenever it becomes active and enabled. A disabled source plays nothing.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/media/AudioClip.h"
#include "engine/media/MediaClock.h"

namespace eng {

class AudioSource;

// One sounding voice, for the mixer: the source's clip or one of its one-shots.
struct AudioVoice {
    const AudioSource* source = nullptr;
    AudioClipPtr clip;
    uint64_t id = 0;     // new for every start; the mixer follows a voice by it
    float position = 0;  // seconds into the clip
    float volume = 0;    // what the mixer applies: 0 when muted
    float pitch = 1;
    bool loop = false;
    bool oneShot = false;
};

// A line of the log of what started playing.
struct AudioPlayRecord {
    std::string source;  // the object's name
    std::string clip;
    float volume = 0;  // source volume, times the scale for a one-shot
    bool oneShot = false;
    bool loop = false;
    double realtime = 0;  // Time::realtimeSinceStartup at the start
    int64_t frame = 0;
};

class AudioSource : public Behaviour, public detail::MediaTimed {
public:
    AudioSource();
    ~AudioSource() override = default;

    const AudioClipPtr& clip() const { return clip_; }
    // Changing the clip stops the source; setting the same clip again changes nothing.
    void SetClip(AudioClipPtr clip);
    float volume() const { return volume_; }
    void SetVolume(float v);  // clamped to [0, 1]
    bool loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }
    bool mute() const { return mute_; }
    void SetMute(bool mute) { mute_ = mute; }
    float pitch() const { return pitch_; }
    void SetPitch(float pitch);  // clamped to [0, 3]; play time runs pitch times as fast
    bool playOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool value) { playOnAwake_ = value; }

    // The clip (not the one-shots) is sounding.
    bool isPlaying() const { return state_ == State::Playing; }
    bool isPaused() const { return state_ == State::Paused || state_ == State::DisabledWhilePlaying; }
    // Seconds into the clip; 0 when stopped.
    float time() const { return time_; }
    void SetTime(float seconds);

    void Play();
    void Pause();
    void UnPause();
    // Stops the clip and every one-shot.
    void Stop();
    // Mixes a clip over whatever plays, at the source volume times volumeScale (above 1 amplifies).
    void PlayOneShot(AudioClipPtr clip, float volumeScale = 1.0f);
    int oneShotCount() const { return static_cast<int>(oneShots_.size()); }

    // This source's sounding voices.
    std::vector<AudioVoice> Voices() const;
    // Every sounding voice of every source, for the mixer.
    static std::vector<AudioVoice> ActiveVoices();
    // What started playing since the engine started (or the log was cleared), oldest first.
    static const std::vector<AudioPlayRecord>& PlayLog();
    static void ClearPlayLog();

    void OnEnable() override;
    void OnDisable() override;

private:
    enum class State { Stopped, Playing, Paused, DisabledWhilePlaying };
    struct OneShot {
        AudioClipPtr clip;
        float scale = 1;
        float position = 0;
        uint64_t id = 0;
    };
    void AdvanceMedia(float realDt, float scaledDt) override;
    void Record(const AudioClip& clip, float volume, bool oneShot);
    float Audible(float v) const { return mute_ ? 0.0f : v; }

    AudioClipPtr clip_;
    float volume_ = 1;
    float pitch_ = 1;
    bool loop_ = false;
    bool mute_ = false;
    bool playOnAwake_ = true;
    State state_ = State::Stopped;
    float time_ = 0;
    uint64_t voiceId_ = 0;
    std::vector<OneShot> oneShots_;
};

}  // namespace eng
