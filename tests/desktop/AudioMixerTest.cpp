#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>
#include <vector>

#include "app/desktop/AudioMixer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "tests/support/TempDir.h"

using namespace desktop;

namespace {
// A clip whose sample i is i / count: its value says where in it the mixer is.
eng::AudioClipPtr Ramp(int count, int rate) {
    std::vector<float> samples(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        samples[static_cast<size_t>(i)] = static_cast<float>(i) / count;
    return std::make_shared<eng::AudioClip>("ramp", samples, rate);
}

eng::AudioClipPtr Constant(float value, int count, int rate) {
    return std::make_shared<eng::AudioClip>("flat", std::vector<float>(static_cast<size_t>(count), value),
                                            rate);
}

eng::AudioVoice Voice(eng::AudioClipPtr clip, uint64_t id, float position = 0, float volume = 1,
                      bool loop = false, float pitch = 1) {
    eng::AudioVoice v;
    v.clip = std::move(clip);
    v.id = id;
    v.position = position;
    v.volume = volume;
    v.loop = loop;
    v.pitch = pitch;
    return v;
}

std::vector<float> Mix(AudioMixer& m, int frames) {
    std::vector<float> out(static_cast<size_t>(frames) * 2, 0.0f);
    m.Mix(out.data(), frames);
    return out;
}
}  // namespace

TEST(AudioMixer, MixesVoicesAtTheirVolumesIntoBothChannelsAndClips) {
    AudioMixer m;
    m.SetOutputRate(1000);
    m.Update({Voice(Constant(0.8f, 1000, 1000), 1, 0, 0.5f)});
    auto out = Mix(m, 4);
    EXPECT_FLOAT_EQ(out[0], 0.4f);
    EXPECT_FLOAT_EQ(out[1], 0.4f);
    m.Update({Voice(Constant(0.8f, 1000, 1000), 1, 0, 1), Voice(Constant(0.8f, 1000, 1000), 2, 0, 1)});
    EXPECT_FLOAT_EQ(Mix(m, 1)[0], 1.0f);  // 1.6 is clipped
}

TEST(AudioMixer, StartsWhereTheGameSaysFollowsPitchEndsOrLoops) {
    AudioMixer m;
    m.SetOutputRate(1000);
    m.Update({Voice(Ramp(1000, 1000), 7, 0.5f)});
    EXPECT_NEAR(Mix(m, 1)[0], 0.5f, 1e-3f);
    m.Update({Voice(Ramp(1000, 1000), 8, 0.0f, 1, false, 2.0f)});
    auto fast = Mix(m, 3);
    EXPECT_NEAR(fast[4], 0.004f, 1e-4f);  // two source samples a frame

    AudioMixer once, looped;
    once.SetOutputRate(1000);
    looped.SetOutputRate(1000);
    once.Update({Voice(Constant(1, 100, 1000), 1)});
    looped.Update({Voice(Constant(1, 100, 1000), 1, 0, 1, true)});
    auto a = Mix(once, 150), b = Mix(looped, 150);
    EXPECT_FLOAT_EQ(a[2 * 99], 1);
    EXPECT_FLOAT_EQ(a[2 * 120], 0);  // played out
    EXPECT_FLOAT_EQ(b[2 * 120], 1);  // round again
    // A played-out voice stays silent while the game still lists it in the same frame.
    once.Update({Voice(Constant(1, 100, 1000), 1, 0.1f)});
    EXPECT_FLOAT_EQ(Mix(once, 1)[0], 0);
}

TEST(AudioMixer, KeepsItsOwnPlaceUnlessTheGameJumpedAndDropsStoppedVoices) {
    AudioMixer m;
    m.SetOutputRate(1000);
    m.Update({Voice(Ramp(1000, 1000), 3, 0.0f)});
    Mix(m, 100);
    // The game's clock is a little off the mixer's: the mixer goes on where it is.
    m.Update({Voice(Ramp(1000, 1000), 3, 0.12f)});
    EXPECT_NEAR(Mix(m, 1)[0], 0.1f, 1e-3f);
    // The game moved the voice: follow it.
    m.Update({Voice(Ramp(1000, 1000), 3, 0.8f)});
    EXPECT_NEAR(Mix(m, 1)[0], 0.8f, 1e-3f);
    m.Update({});
    EXPECT_EQ(m.voiceCount(), 0u);
    EXPECT_FLOAT_EQ(Mix(m, 1)[0], 0);
}

// The whole way out: a playing source's voice goes through an SDL output device (SDL's file
// writer stands in for a sound card) and comes out at its volume.
TEST(AudioMixer, PlaysAPlayingSourceThroughAnSdlDevice) {
    TempDir dir;
    const std::string file = (dir / "out.raw").string();
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    eng::Player::Reset();
    eng::GameObject* go = eng::GameObject::Create("Speaker");
    auto* source = go->AddComponent<eng::AudioSource>();
    source->SetClip(Constant(0.5f, 4800, 48000));
    source->SetLoop(true);
    source->SetVolume(0.5f);
    source->Play();
    eng::Player::Get().Frame(1.0f / 70);
    {
        AudioMixer m;
        std::string error;
        ASSERT_TRUE(m.Open(&error)) << error;
        m.Update(eng::AudioSource::ActiveVoices());
        // The device is fed from its own thread: wait (at most a few seconds) for some output.
        for (int i = 0;
             i < 200 && (!std::filesystem::exists(file) || std::filesystem::file_size(file) < 64 * 1024); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    unsetenv("SDL_AUDIODRIVER");
    unsetenv("SDL_DISKAUDIOFILE");
    eng::Player::Reset();
    std::ifstream in(file, std::ios::binary);
    std::vector<float> samples(16 * 1024);
    in.read(reinterpret_cast<char*>(samples.data()),
            static_cast<std::streamsize>(samples.size() * sizeof(float)));
    ASSERT_EQ(in.gcount(), static_cast<std::streamsize>(samples.size() * sizeof(float)));
    // After the device's first silent buffer, the loop sounds at 0.5 x 0.5 on both channels.
    EXPECT_NEAR(samples.back(), 0.25f, 1e-4f);
    EXPECT_NEAR(samples[samples.size() - 2], 0.25f, 1e-4f);
}
