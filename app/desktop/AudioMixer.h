#pragma once
// Plays what the game's audio sources say is sounding: each frame the front end hands over
// AudioSource::ActiveVoices(); the audio thread mixes them (volume, pitch, loops) from the clips'
// samples, following each voice by its id and starting new ones where the engine says they are.
#include <SDL.h>

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "engine/media/AudioSource.h"

namespace desktop {

class AudioMixer {
public:
    AudioMixer() = default;
    ~AudioMixer();
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    // Opens the default output; false (with why) when there is none: the game then runs silent.
    bool Open(std::string* error);
    bool isOpen() const { return device_ != 0; }
    void Close();
    void Update(const std::vector<eng::AudioVoice>& voices);
    // A minimised game makes no sound.
    void SetPaused(bool paused);

    // The mixing itself, for the audio thread and for tests: adds frames of stereo samples.
    void Mix(float* stereo, int frames);
    void SetOutputRate(int rate) { rate_ = rate; }
    size_t voiceCount();

private:
    struct Voice {
        eng::AudioClipPtr clip;
        double position = 0;  // in source samples
        float volume = 0;
        float pitch = 1;
        bool loop = false;
        bool finished = false;
        bool seen = false;
    };
    static void Callback(void* self, Uint8* stream, int bytes);

    SDL_AudioDeviceID device_ = 0;
    bool audioStarted_ = false;
    int rate_ = 48000;
    std::mutex mutex_;
    std::map<uint64_t, Voice> voices_;
    std::vector<float> scratch_;
};

}  // namespace desktop
