/*
 * Mixes the game's sounding voices into an SDL output device. Two threads meet here: the game
 * calls Update with its current list of voices, while SDL's audio thread enters through Callback
 * and Mix. They share voices_, which is touched only under mutex_. Open sets the output rate
 * before letting the device run, and Close must stop it before the object goes away.
 */
#include "app/desktop/AudioMixer.h"

#include <dlfcn.h>

#include <algorithm>
#include <cmath>

namespace desktop {
namespace {
// A voice further off the engine's idea of its place than this is moved (the game jumped in it).
constexpr double kResyncSeconds = 0.25;

void Quiet(const char*, int, const char*, int, const char*, ...) {}

// Without a sound card the ALSA library prints a page of its own errors; our one line says it.
void QuietAlsa() {
    // RTLD_NOLOAD finds the library only if it is already in the process, so this has to follow
    // SDL's audio start-up. The dlclose below gives back just the reference taken here.
    void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_NOLOAD);
    if (!alsa) return;
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    if (auto set = reinterpret_cast<int (*)(Handler)>(dlsym(alsa, "snd_lib_error_set_handler"))) set(&Quiet);
    dlclose(alsa);
}
}  // namespace

AudioMixer::~AudioMixer() {
    Close();
}

// Can be called repeatedly, as both fields are reset. Don't hold mutex_ here: closing waits for a
// running callback, which may itself be waiting for that lock.
void AudioMixer::Close() {
    if (device_) SDL_CloseAudioDevice(device_);
    device_ = 0;
    if (audioStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    audioStarted_ = false;
}

bool AudioMixer::Open(std::string* error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        if (error) *error = SDL_GetError();
        return false;
    }
    audioStarted_ = true;
    QuietAlsa();
    SDL_AudioSpec want{}, have{};
    want.freq = 48000;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &AudioMixer::Callback;
    want.userdata = this;
    // Only the rate may differ from the request; SDL converts format and channels, so Mix can
    // count on stereo floats.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (!device_) {
        if (error) *error = SDL_GetError();
        return false;
    }
    rate_ = have.freq;
    // SDL opens devices paused, so no callback runs before rate_ is set.
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void AudioMixer::SetPaused(bool paused) {
    if (device_) SDL_PauseAudioDevice(device_, paused ? 1 : 0);
}

size_t AudioMixer::voiceCount() {
    std::lock_guard<std::mutex> lock(mutex_);
    return voices_.size();
}

void AudioMixer::Update(const std::vector<eng::AudioVoice>& voices) {
    std::lock_guard<std::mutex> lock(mutex_);
    for (auto& [id, v] : voices_)
        v.seen = false;
    for (const eng::AudioVoice& in : voices) {
        // Skipped voices stay unmarked and are erased below; Mix relies on having no empty clips.
        if (!in.clip || in.clip->samples() == 0) continue;
        // Seconds become source samples: 1.5 s at 44100 Hz is 66150.
        const double target = static_cast<double>(in.position) * in.clip->frequency();
        auto [it, added] = voices_.try_emplace(in.id);
        Voice& v = it->second;
        if (added || std::fabs(v.position - target) > kResyncSeconds * in.clip->frequency())
            v.position = target;
        v.clip = in.clip;
        v.volume = in.volume;
        v.pitch = in.pitch;
        v.loop = in.loop;
        v.seen = true;
    }
    // A voice the game no longer lists has stopped (or paused; it comes back under its id).
    std::erase_if(voices_, [](const auto& entry) { return !entry.second.seen; });
}

void AudioMixer::Mix(float* out, int frames) {
    std::lock_guard<std::mutex> lock(mutex_);
    for (auto& [id, v] : voices_) {
        if (v.finished || v.volume <= 0 || v.pitch <= 0) continue;
        const std::vector<float>& data = v.clip->data();
        const auto length = static_cast<double>(data.size());
        // Source samples per output frame: a 24000 Hz clip at pitch 1 into 48000 Hz advances 0.5.
        const double step = static_cast<double>(v.clip->frequency()) * v.pitch / rate_;
        for (int f = 0; f < frames; ++f) {
            if (v.position >= length) {
                if (!v.loop) {
                    v.finished = true;
                    break;
                }
                v.position = std::fmod(v.position, length);
            }
            auto i = static_cast<size_t>(v.position);
            float frac = static_cast<float>(v.position - static_cast<double>(i));
            // Position 10.25 blends three quarters of sample 10 with a quarter of sample 11. Past
            // the last sample, a loop blends into its first and other clips into silence.
            float next = i + 1 < data.size() ? data[i + 1] : (v.loop ? data[0] : 0.0f);
            float s = (data[i] + (next - data[i]) * frac) * v.volume;
            out[f * 2] += s;
            out[f * 2 + 1] += s;
            v.position += step;
        }
    }
    // Clamped after summing, so 0.7 and 0.6 together give 1.0.
    for (int i = 0; i < frames * 2; ++i)
        out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

void AudioMixer::Callback(void* self, Uint8* stream, int bytes) {
    auto* mixer = static_cast<AudioMixer*>(self);
    auto* out = reinterpret_cast<float*>(stream);
    const int frames = bytes / static_cast<int>(2 * sizeof(float));
    // Mix adds to the buffer, so it must start at silence.
    std::fill(out, out + frames * 2, 0.0f);
    mixer->Mix(out, frames);
}

}  // namespace desktop
