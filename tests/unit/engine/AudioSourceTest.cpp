/*
 * Checks how an audio source plays, pauses and mixes one-shots, then how WAV data is decoded and
 * loaded into clips. In the source tests time moves only through frames of a chosen length, so
 * each expected position can be worked out by hand. Voices and ActiveVoices tell what is sounding
 * now, and PlayLog, shared by the sources, tells what was started. The fixture resets the player
 * and singletons around each test, and the log counts rely on that. The clip tests need no frames:
 * they build WAV bytes in memory and, for loading, write them to a temporary folder.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/core/Singleton.h"
#include "engine/core/Time.h"
#include "engine/data/Resources.h"
#include "engine/media/AudioSource.h"
#include "tests/support/TempDir.h"

using namespace eng;

namespace {

// A silent clip of the given length at 1000 samples a second.
AudioClipPtr Clip(const std::string& name, float seconds) {
    return std::make_shared<const AudioClip>(
        name, std::vector<float>(static_cast<size_t>(seconds * 1000), 0.0f), 1000);
}

class AudioSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        Player::Reset();
        Singletons::ResetAll();
    }
    void TearDown() override {
        Player::Reset();
        Singletons::ResetAll();
    }
    static void Run(int frames, float dt) { Player::Get().RunFrames(frames, dt); }
    AudioSource* NewSource(const std::string& name = "Speaker") {
        auto* s = GameObject::Create(name)->AddComponent<AudioSource>();
        // With this left on, a source would start by itself when switched on, and the tests could
        // not tell that from an explicit Play.
        s->SetPlayOnAwake(false);
        s->SetClip(Clip("tune", 1.0f));
        return s;
    }
};

}  // namespace

TEST_F(AudioSourceTest, ClipStopsAtItsEndUnlessItLoops) {
    struct Case {
        bool loop;
        float pitch;
        int frames;  // of 0.05 s
        bool playing;
        float time;
    };
    // Position is frames x 0.05 x pitch on a one-second clip. 19 frames give 0.95, while 21 give
    // 1.05, past the end, so the source stops and its time returns to 0. Looping wraps instead: 25
    // frames are 1.25 and 45 are 2.25, both leaving 0.25. At pitch 2, 9 frames reach 0.9; at 0.5,
    // 30 reach 0.75. Exactly 20 frames is avoided, as rounding would decide the result.
    const Case cases[] = {{false, 1, 19, true, 0.95f},  {false, 1, 21, false, 0.0f},
                          {true, 1, 25, true, 0.25f},   {true, 1, 45, true, 0.25f},
                          {false, 2, 9, true, 0.9f},    {false, 2, 11, false, 0.0f},
                          {true, 0.5f, 30, true, 0.75f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "loop " << c.loop << " pitch " << c.pitch << " frames " << c.frames);
        // Clears away the previous case's source and its play state.
        Player::Reset();
        AudioSource* s = NewSource();
        s->SetLoop(c.loop);
        s->SetPitch(c.pitch);
        s->Play();
        Run(c.frames, 0.05f);
        EXPECT_EQ(s->isPlaying(), c.playing);
        EXPECT_NEAR(s->time(), c.time, 1e-3f);
    }
}

TEST_F(AudioSourceTest, PlayTimeFollowsRealTimeNotTheTimeScale) {
    AudioSource* s = NewSource();
    s->Play();
    // Ten frames of 0.05 s still advance the clip by 0.5 s with game time standing still.
    Time::SetTimeScale(0.0f);
    Run(10, 0.05f);
    EXPECT_NEAR(s->time(), 0.5f, 1e-3f);
}

TEST_F(AudioSourceTest, OneShotsMixOverTheClipAndLastTheirLength) {
    AudioSource* s = NewSource();
    s->SetLoop(true);
    s->SetVolume(0.5f);
    s->Play();
    Run(2, 0.05f);
    s->PlayOneShot(Clip("blip", 0.2f), 2.0f);

    auto voices = s->Voices();
    // The clip's own voice comes first and the one-shot follows it.
    ASSERT_EQ(voices.size(), 2u);
    EXPECT_EQ(voices[1].clip->name(), "blip");
    EXPECT_TRUE(voices[1].oneShot);
    EXPECT_FLOAT_EQ(voices[1].volume, 1.0f);  // scale 2 over the source's 0.5
    ASSERT_EQ(AudioSource::PlayLog().size(), 2u);
    const AudioPlayRecord& shot = AudioSource::PlayLog().back();
    EXPECT_EQ(shot.source, "Speaker");
    EXPECT_EQ(shot.clip, "blip");
    EXPECT_TRUE(shot.oneShot);
    // Two frames of 0.05 s ran before the shot, counted from the reset in SetUp.
    EXPECT_NEAR(shot.realtime, 0.1, 1e-6);

    // The shot lasts 0.2 s: it is still there after three frames (0.15 s) and gone after the
    // fourth.
    Run(3, 0.05f);
    EXPECT_EQ(s->oneShotCount(), 1);
    Run(1, 0.05f);
    EXPECT_EQ(s->oneShotCount(), 0);
    EXPECT_TRUE(s->isPlaying());  // the clip goes on under the one-shots

    s->PlayOneShot(Clip("blip", 0.2f));
    // Stop ends the one-shots together with the clip.
    s->Stop();
    EXPECT_EQ(s->oneShotCount(), 0);
    EXPECT_TRUE(s->Voices().empty());
}

TEST_F(AudioSourceTest, DisabledSourcePlaysNothingAndResumesWhatItWasPlaying) {
    AudioSource* s = NewSource();
    s->SetEnabled(false);
    s->Play();
    s->PlayOneShot(Clip("blip", 0.2f));
    EXPECT_FALSE(s->isPlaying());
    // Starts asked of a disabled source are not even logged.
    EXPECT_TRUE(AudioSource::PlayLog().empty());

    s->SetEnabled(true);
    s->Play();
    // At 0.5 s this is longer than the 0.2 s run below, so a count of 0 after disabling means it
    // was dropped, not that it ended.
    s->PlayOneShot(Clip("blip", 0.5f));
    Run(4, 0.05f);
    s->SetEnabled(false);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(s->isPaused());
    EXPECT_EQ(s->oneShotCount(), 0);
    Run(4, 0.05f);
    // Time spent disabled does not move the clip, which stays at 4 x 0.05 s.
    EXPECT_NEAR(s->time(), 0.2f, 1e-3f);

    s->SetEnabled(true);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 0.2f, 1e-3f);

    // The same holds when the object goes inactive and comes back.
    s->gameObject()->SetActive(false);
    EXPECT_TRUE(AudioSource::ActiveVoices().empty());
    s->gameObject()->SetActive(true);
    EXPECT_TRUE(s->isPlaying());
    // The two entries are the clip and the one-shot started after enabling.
    EXPECT_EQ(AudioSource::PlayLog().size(), 2u);  // resuming is not a new start
}

TEST_F(AudioSourceTest, PausedWhileDisabledStaysPaused) {
    AudioSource* s = NewSource();
    s->Play();
    s->SetEnabled(false);
    // An explicit pause cancels the automatic resume, so enabling alone no longer brings the sound
    // back.
    s->Pause();
    s->SetEnabled(true);
    EXPECT_FALSE(s->isPlaying());
    s->UnPause();
    EXPECT_TRUE(s->isPlaying());
}

TEST_F(AudioSourceTest, PlayRestartsUnPauseResumes) {
    AudioSource* s = NewSource();
    s->Play();
    Run(6, 0.05f);
    s->Pause();
    Run(6, 0.05f);
    // Six frames of playing give 0.3 s, and the six paused ones add nothing.
    EXPECT_NEAR(s->time(), 0.3f, 1e-3f);
    s->UnPause();
    Run(2, 0.05f);
    EXPECT_NEAR(s->time(), 0.4f, 1e-3f);
    s->Pause();
    // Play on a paused source starts over from 0, where UnPause would go on from 0.4. Only the two
    // Play calls reach the log.
    s->Play();
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(s->time(), 0.0f);
    EXPECT_EQ(AudioSource::PlayLog().size(), 2u);
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsTheClipWhenTheSourceComesOn) {
    for (bool playOnAwake : {true, false}) {
        Player::Reset();
        GameObject* go = GameObject::Create("Car");
        // The object stays inactive until clip and flag are set, because the flag takes effect at
        // the moment the source comes on.
        go->SetActive(false);
        auto* s = go->AddComponent<AudioSource>();
        s->SetClip(Clip("hum", 1.0f));
        s->SetPlayOnAwake(playOnAwake);
        go->SetActive(true);
        EXPECT_EQ(s->isPlaying(), playOnAwake);
    }
}

TEST_F(AudioSourceTest, ChangingTheClipStopsSettingTheSameDoesNot) {
    AudioSource* s = NewSource();
    s->Play();
    Run(2, 0.05f);
    s->SetClip(s->clip());
    EXPECT_TRUE(s->isPlaying());
    // A different clip stops the source and rewinds it, so the caller has to call Play again.
    s->SetClip(Clip("other", 1.0f));
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(s->time(), 0.0f);
}

TEST_F(AudioSourceTest, MutedVoicesRunSilentAndVolumeStaysInRange) {
    AudioSource* s = NewSource();
    s->SetVolume(3.0f);
    // Volume is clamped to 0..1, so 3 becomes 1 and -1 becomes 0.
    EXPECT_EQ(s->volume(), 1.0f);
    s->SetVolume(-1.0f);
    EXPECT_EQ(s->volume(), 0.0f);
    s->SetVolume(0.8f);
    s->SetMute(true);
    s->Play();
    Run(2, 0.05f);
    auto voices = AudioSource::ActiveVoices();
    ASSERT_EQ(voices.size(), 1u);
    // A muted voice stays in the list with volume 0 and its position keeps moving.
    EXPECT_EQ(voices[0].volume, 0.0f);
    EXPECT_NEAR(voices[0].position, 0.1f, 1e-3f);
}

TEST_F(AudioSourceTest, VoicesOfEverySourceAndNoneOfADestroyedOne) {
    AudioSource* a = NewSource("A");
    AudioSource* b = NewSource("B");
    a->Play();
    b->Play();
    // Kept for comparison after the restart, when source and clip are the same and only the id
    // differs.
    uint64_t firstId = a->Voices().at(0).id;
    EXPECT_EQ(AudioSource::ActiveVoices().size(), 2u);
    Destroy(b->gameObject());
    // The list is read after a frame has run, giving the destruction time to take effect.
    Run(1, 0.05f);
    auto voices = AudioSource::ActiveVoices();
    ASSERT_EQ(voices.size(), 1u);
    EXPECT_EQ(voices[0].source, a);
    a->Play();
    EXPECT_NE(a->Voices().at(0).id, firstId);  // a restart is a new voice for the mixer
}

// ---- clips from WAV files

namespace {

// Builds a minimal file: 12 bytes of RIFF header, a 24-byte fmt chunk, then the data chunk, so
// samples begin at byte 44. Arguments are not checked, which lets the tests make unusable headers
// as well.
std::string Wav(int format, int channels, int rate, int bits, const std::string& data) {
    auto u32 = [](uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
    auto u16 = [](uint16_t v) { return std::string{char(v), char(v >> 8)}; };
    // Byte rate and frame size follow from the rest: 8000 Hz mono at 16 bits gives 16000 and 2.
    std::string fmt = u16(format) + u16(channels) + u32(rate) + u32(rate * channels * bits / 8) +
                      u16(channels * bits / 8) + u16(bits);
    std::string body = "WAVE" + std::string("fmt ") + u32(16) + fmt + "data" + u32(data.size()) + data;
    return "RIFF" + u32(body.size()) + body;
}

std::string Pcm16(std::initializer_list<int16_t> values) {
    std::string out;
    // WAV stores the low byte first, so 16384 (0x4000) becomes 00 40.
    for (int16_t v : values)
        out += std::string{char(v & 0xff), char((v >> 8) & 0xff)};
    return out;
}

}  // namespace

TEST(AudioClips, DecodesPcmAndFloatWavToMono) {
    // 16-bit samples are divided by 32768: 16384 becomes 0.5 and -32768 becomes -1.
    auto mono16 = AudioClips::FromWav("a", Wav(1, 1, 8000, 16, Pcm16({0, 16384, -32768, 32767})));
    ASSERT_TRUE(mono16);
    EXPECT_EQ(mono16->name(), "a");
    EXPECT_EQ(mono16->samples(), 4);
    EXPECT_FLOAT_EQ(mono16->length(), 4.0f / 8000);
    EXPECT_FLOAT_EQ(mono16->data()[1], 0.5f);
    EXPECT_FLOAT_EQ(mono16->data()[2], -1.0f);

    // 8-bit samples are unsigned around 128, and the two channels are averaged. 255 and 1 are
    // about +0.99 and -0.99, mean 0; 128 and 192 are 0 and 0.5, mean 0.25. Four bytes thus make
    // two samples.
    auto stereo8 =
        AudioClips::FromWav("b", Wav(1, 2, 8000, 8, std::string{char(255), char(1), char(128), char(192)}));
    ASSERT_TRUE(stereo8);
    EXPECT_EQ(stereo8->samples(), 2);
    EXPECT_NEAR(stereo8->data()[0], 0.0f, 1e-2f);  // left and right cancel
    EXPECT_FLOAT_EQ(stereo8->data()[1], 0.25f);

    // Format 3 is floating point, whose values are taken over without scaling.
    float f = -0.25f;
    std::string floatData(reinterpret_cast<const char*>(&f), 4);
    auto float32 = AudioClips::FromWav("c", Wav(3, 1, 44100, 32, floatData));
    ASSERT_TRUE(float32);
    EXPECT_FLOAT_EQ(float32->data()[0], -0.25f);
}

TEST(AudioClips, RefusesWhatIsNotAUsableWav) {
    const std::string good = Wav(1, 1, 8000, 16, Pcm16({1, 2}));
    // The first four cases damage the good file and the rest alter one header field each. Cutting
    // at 20 leaves the fmt chunk without its contents, and cutting at 36 ends the file right after
    // them.
    const std::pair<const char*, std::string> cases[] = {
        {"empty", ""},
        {"not riff", "RIFX" + good.substr(4)},
        {"cut in the header", good.substr(0, 20)},
        {"no data chunk", good.substr(0, 36)},
        {"12-bit samples", Wav(1, 1, 8000, 12, Pcm16({1, 2}))},
        {"compressed", Wav(2, 1, 8000, 16, Pcm16({1, 2}))},
        {"no channels", Wav(1, 0, 8000, 16, Pcm16({1, 2}))},
        {"rate 0", Wav(1, 1, 0, 16, Pcm16({1, 2}))},
    };
    for (const auto& [what, bytes] : cases) {
        // Fresh for each case, so a message from an earlier one cannot satisfy the check.
        std::string error;
        EXPECT_FALSE(AudioClips::FromWav("x", bytes, &error)) << what;
        EXPECT_FALSE(error.empty()) << what;
    }
    // A data chunk cut short keeps the whole samples it has.
    auto cut = AudioClips::FromWav("x", good.substr(0, good.size() - 1));
    ASSERT_TRUE(cut);
    // Three of the four data bytes remain, one whole sample and half of the next, although the
    // header still announces four.
    EXPECT_EQ(cut->samples(), 1);
}

TEST(AudioClips, LoadsByResourcePathInsideTheAssetsFolderOnly) {
    namespace fs = std::filesystem;
    TempDir tmp;
    const fs::path root = tmp.Path();
    fs::create_directories(root / "Music" / "Cars");
    auto write = [](const fs::path& p, const std::string& bytes) {
        std::ofstream(p, std::ios::binary) << bytes;
    };
    write(root / "Music" / "b.wav", Wav(1, 1, 8000, 16, Pcm16({1})));
    write(root / "Music" / "Cars" / "a.wav", Wav(1, 1, 8000, 16, Pcm16({1, 2})));
    write(root / "Music" / "broken.wav", "junk");
    write(root / "Music" / "notes.txt", "not a sound");
    // A valid clip, so the refusals below come from the form of the path and not from a missing or
    // broken file.
    write(root / "outside.wav", Wav(1, 1, 8000, 16, Pcm16({1})));
    Resources::SetRoot(root.string());
    // The root is global, so it is put back even when an ASSERT leaves the test early. Being
    // declared after tmp, this runs before the temporary folder object is destroyed.
    struct RootBack {
        ~RootBack() { Resources::SetRoot(""); }
    } rootBack;

    AudioClipPtr b = AudioClips::Load("Music/b");
    ASSERT_TRUE(b);
    EXPECT_EQ(b->name(), "b");
    // Compares pointers: both spellings must give the very same clip object.
    EXPECT_EQ(AudioClips::Load("Music\\b.wav"), b);  // read once, either separator
    EXPECT_FALSE(AudioClips::Load("Music/missing"));
    EXPECT_FALSE(AudioClips::Load("Music/../outside"));
    EXPECT_FALSE(AudioClips::Load((root / "outside").string()));

    std::vector<std::string> names;
    // Subfolders are searched too, which is how "a" from Music/Cars gets in, while the text file
    // is left out.
    for (const auto& clip : AudioClips::LoadAll("Music"))
        names.push_back(clip->name());
    EXPECT_EQ(names, (std::vector<std::string>{"a", "b"}));  // sorted by path; the broken file is skipped
    EXPECT_TRUE(AudioClips::LoadAll("Missing").empty());
    EXPECT_TRUE(AudioClips::LoadAll("..").empty());
}
