/*
 * Decodes a short real clip, first with the decoder alone and then through a player component
 * stepped by hand. The player tests set a file URL, call Play and run frames of a tenth of a
 * second, so one step moves the clip on by one frame. Errors and ends of the clip are gathered by
 * callbacks into the fixture, and decoded pictures are looked up by texture name.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/media/Texture2D.h"
#include "engine/media/VideoDecoder.h"
#include "engine/media/VideoPlayer.h"
#include "tests/support/TempDir.h"

using namespace eng;

namespace {

// The test clip: 2 s of 320 x 180 at 10 frames a second.
const std::string kClip = std::string(CARLOT_PROMO_MEDIA_DIR) + "/promo.mp4";

class VideoDecodeTest : public ::testing::Test {
protected:
    void SetUp() override { Player::Reset(); }
    void TearDown() override {
        // The publish switch is static, so without this the window test would leave it on for the
        // tests after it.
        VideoPlayer::SetPublishPictures(false);
        Player::Reset();
    }
    // The default step of 0.1 s is one frame of a 10 frames a second clip, which lets the tests
    // count clip frames in player frames.
    static void Run(int frames, float dt = 0.1f) { Player::Get().RunFrames(frames, dt); }

    VideoPlayer* NewPlayer(const std::string& file) {
        auto* v = GameObject::Create("Video")->AddComponent<VideoPlayer>();
        v->SetPlayOnAwake(false);
        v->errorReceived = [this](VideoPlayer*, const std::string& e) { errors.push_back(e); };
        v->loopPointReached = [this](VideoPlayer*) { ++ends; };
        v->SetUrl("file://" + file);
        return v;
    }

    std::vector<std::string> errors;
    int ends = 0;
};

TEST_F(VideoDecodeTest, DecoderReadsTheClipsLengthAndEveryFrameThenTheEnd) {
    auto d = VideoDecoder::Open(kClip);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->frameCount(), 20);
    EXPECT_FLOAT_EQ(d->frameRate(), 10.0f);
    EXPECT_DOUBLE_EQ(d->length(), 2.0);
    EXPECT_EQ(d->width(), 320);
    EXPECT_EQ(d->height(), 180);
    // Frames count from 0, so 19 is the last of the 20.
    EXPECT_TRUE(d->DecodeTo(19));
    EXPECT_EQ(d->Pixels().size(), 320u * 180u * 4u);
    EXPECT_FALSE(d->DecodeTo(20));
    // A failed request past the end leaves the decoder on the last frame it had.
    EXPECT_EQ(d->current(), 19);
    EXPECT_TRUE(d->DecodeTo(3));  // behind: starts again from the top
    EXPECT_EQ(d->current(), 3);
}

TEST_F(VideoDecodeTest, PlayerDecodesHeadlessFrameByFrameAndEndsAfterTheClip) {
    auto* v = NewPlayer(kClip);
    v->Play();
    Run(1);
    ASSERT_TRUE(v->isPrepared());
    EXPECT_EQ(v->frameCount(), 20u);
    Run(5);
    EXPECT_EQ(v->frame(), 5);
    // The first step prepared the clip at frame 0; 5 and then 15 more steps make 20, one past
    // frame 19, which ends it.
    Run(15);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(v->isPlaying());
    EXPECT_FALSE(RuntimeTextures::Find("promo"));  // headless nothing is turned into pictures
    EXPECT_TRUE(errors.empty());
}

TEST_F(VideoDecodeTest, WindowPlayerPublishesEachNewFrameAndLoopsBackToTheFirst) {
    VideoPlayer::SetPublishPictures(true);
    auto* v = NewPlayer(kClip);
    v->SetTargetTexture("promo");
    v->SetLooping(true);
    v->Play();
    Run(1);
    auto first = RuntimeTextures::Find("promo");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->texture->width, 320);
    Run(3);
    auto later = RuntimeTextures::Find("promo");
    EXPECT_GT(later->version, first->version);
    // The entry found earlier must keep its own pixels and version when a newer picture is
    // published, or both comparisons would fail.
    EXPECT_NE(later->texture->rgba, first->texture->rgba);
    Run(18);
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(v->isPlaying());
    // After the preparing step come 3 + 18 = 21 steps, and 21 past the start of a 20-frame loop is
    // frame 1.
    EXPECT_EQ(v->frame(), 1);
}

TEST_F(VideoDecodeTest, TruncatedOrForeignFilesAreAnErrorNotAPlay) {
    TempDir dir;
    std::ifstream in(kClip, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::vector<std::pair<std::string, std::string>> files = {
        {"half.mp4", bytes.substr(0, bytes.size() / 2)},
        {"text.mp4", "this is not a video"},
        {"empty.mp4", ""},
    };
    for (const auto& [name, content] : files) {
        std::ofstream(dir / name, std::ios::binary) << content;
        // The list is shared by all players of the fixture, and those of earlier files are still
        // there, so each file starts with an empty one.
        errors.clear();
        auto* v = NewPlayer((dir / name).string());
        v->Play();
        Run(3);
        EXPECT_FALSE(v->isPrepared()) << name;
        // Exactly one error after three frames: a file that failed must not be reported again on
        // each frame.
        EXPECT_EQ(errors.size(), 1u) << name;
    }
}

}  // namespace
