/*
 * Checks particle effects, video playback, light choice, shape bounds and templates by building
 * small scenes and stepping the player by hand. Nothing advances until Run is called, and its
 * default step of 0.1 s makes frame counts read as tenths of a second. Time-based tests therefore
 * start something, run a chosen number of frames and compare state flags and clocks. The video
 * info reader and the main light are static settings that outlive a test body, so the fixture
 * clears them along with the player.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/core/Time.h"
#include "engine/data/Json.h"
#include "engine/data/Templates.h"
#include "engine/media/Light.h"
#include "engine/media/MeshRenderer.h"
#include "engine/media/ParticleSystem.h"
#include "engine/media/TextMesh.h"
#include "engine/media/VideoPlayer.h"

using namespace eng;

namespace {

class MediaTest : public ::testing::Test {
protected:
    void SetUp() override { Player::Reset(); }
    void TearDown() override {
        // Tests install readers and a main light through static setters; left in place, they would
        // carry over into the next test.
        VideoPlayer::SetInfoReader(nullptr);
        Light::SetMain(nullptr);
        Player::Reset();
    }
    static void Run(int frames, float dt = 0.1f) { Player::Get().RunFrames(frames, dt); }

    // Builds the effect on an inactive object, so that its settings, play-on-awake off above all,
    // are in place before it wakes. Activated first, it would start by itself and upset the play
    // counts and clocks the tests compare. The caller starts it with Play.
    static ParticleSystem* NewEffect(bool loop, float duration = 1.0f, float lifetime = 0.5f) {
        GameObject* go = GameObject::Create("Effect");
        go->SetActive(false);
        auto* p = go->AddComponent<ParticleSystem>();
        p->SetLoop(loop);
        p->SetDuration(duration);
        p->SetStartLifetime(lifetime);
        p->SetPlayOnAwake(false);
        go->SetActive(true);
        return p;
    }
};

}  // namespace

// ---- particle effects

TEST_F(MediaTest, EffectEmitsForItsDurationThenLivesOnUntilItsParticlesDie) {
    ParticleSystem* p = NewEffect(false);
    p->Play();
    // 0.9 s, still inside the 1 s duration.
    Run(9);
    EXPECT_TRUE(p->isEmitting());
    Run(2);  // 1.1 s
    EXPECT_FALSE(p->isEmitting());
    // An effect counts as playing while its particles live: those born near 1.0 s with a 0.5 s
    // lifetime last until about 1.5 s.
    EXPECT_TRUE(p->isPlaying());
    Run(5);  // 1.6 s: the last particles are gone
    EXPECT_FALSE(p->isPlaying());
    EXPECT_TRUE(p->isStopped());
    EXPECT_EQ(p->playCount(), 1);
}

TEST_F(MediaTest, LoopingEffectWrapsAndStopLetsParticlesFadeUnlessCleared) {
    ParticleSystem* p = NewEffect(true);
    p->Play();
    Run(25);
    EXPECT_TRUE(p->isEmitting());
    // 2.5 s over a 1 s duration wraps twice and leaves 0.5 s on the clock.
    EXPECT_NEAR(p->time(), 0.5f, 1e-3f);

    // A plain Stop ends playing at once, but the effect is stopped only when the last particle has
    // died, so for a while both flags are false.
    p->Stop();
    EXPECT_FALSE(p->isPlaying());
    EXPECT_FALSE(p->isStopped());  // particles still out
    // 0.6 s outlasts the 0.5 s lifetime.
    Run(6);
    EXPECT_TRUE(p->isStopped());

    p->Play();
    p->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_TRUE(p->isStopped());
    p->Play();
    p->Stop();
    // Clearing after a plain Stop gives the same result as stopping with StopEmittingAndClear: no
    // fading time is left to wait for.
    p->Clear();
    EXPECT_TRUE(p->isStopped());
}

TEST_F(MediaTest, EffectFollowsScaledTimeUnlessToldOtherwiseAndPauses) {
    ParticleSystem* scaled = NewEffect(true);
    ParticleSystem* real = NewEffect(true);
    real->SetUseUnscaledTime(true);
    scaled->Play();
    real->Play();
    Time::SetTimeScale(0.5f);
    Run(4);
    // Four frames of 0.1 s at half speed make 0.2 s scaled and 0.4 s real.
    EXPECT_NEAR(scaled->time(), 0.2f, 1e-3f);
    EXPECT_NEAR(real->time(), 0.4f, 1e-3f);
    real->Pause();
    // Unpaused, these two frames would have taken the clock to 0.6 s.
    Run(2);
    EXPECT_TRUE(real->isPaused());
    EXPECT_NEAR(real->time(), 0.4f, 1e-3f);
    real->Play();  // resumes
    EXPECT_NEAR(real->time(), 0.4f, 1e-3f);
    EXPECT_TRUE(real->isPlaying());
}

TEST_F(MediaTest, EffectWithPlayOnAwakePlaysEachTimeItIsShownAndPlayReachesChildren) {
    GameObject* root = GameObject::Create("FinishEffect");
    root->SetActive(false);
    auto* outer = root->AddComponent<ParticleSystem>();
    // The child is made under an inactive root, so it has not woken when its play-on-awake is
    // turned off below.
    auto* inner = GameObject::Create("Sparks", root->transform())->AddComponent<ParticleSystem>();
    inner->SetPlayOnAwake(false);
    root->SetActive(true);
    EXPECT_TRUE(outer->isPlaying());
    EXPECT_FALSE(inner->isPlaying());
    root->SetActive(false);
    // Hiding stops the effect at once, with no fade, and showing it again counts as a second play.
    EXPECT_TRUE(outer->isStopped());
    root->SetActive(true);
    EXPECT_EQ(outer->playCount(), 2);

    outer->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    outer->Play();
    // Play on the parent starts the child too, although the child does not play on awake.
    EXPECT_TRUE(inner->isPlaying());
    // Switching emission off is not a stop: the effect stays in its playing state.
    outer->SetEmissionEnabled(false);
    EXPECT_FALSE(outer->isEmitting());
    EXPECT_TRUE(outer->isPlaying());
}

// ---- video

TEST_F(MediaTest, VideoPreparesOnTheNextFramePlaysItsLengthInRealTimeAndReportsItsEnd) {
    VideoPlayer::SetInfoReader([](const std::string& file) -> std::optional<VideoPlayer::VideoInfo> {
        if (file != "/cache/ad1.mp4") return std::nullopt;
        return VideoPlayer::VideoInfo{1.0, 25.0f};
    });
    auto* v = GameObject::Create("Video")->AddComponent<VideoPlayer>();
    std::vector<std::string> events;
    v->prepareCompleted = [&](VideoPlayer*) { events.push_back("prepared"); };
    v->started = [&](VideoPlayer*) { events.push_back("started"); };
    // Tells a loop from an end by the playing flag, which must already be updated when the
    // callback runs.
    v->loopPointReached = [&](VideoPlayer* p) { events.push_back(p->isPlaying() ? "loop" : "end"); };
    v->SetUrl("file:///cache/ad1.mp4");
    v->Play();
    EXPECT_FALSE(v->isPrepared());
    // This frame only prepares and starts the video; it adds no playing time, so the next nine
    // frames reach 0.9 s.
    Run(1);
    EXPECT_EQ(events, (std::vector<std::string>{"prepared", "started"}));
    EXPECT_EQ(v->frameCount(), 25u);
    Time::SetTimeScale(0.0f);  // a video runs on real time
    Run(9);
    EXPECT_TRUE(v->isPlaying());
    // 0.9 s x 25 = 22.5, rounded down to 22.
    EXPECT_EQ(v->frame(), 22);
    Run(1);
    EXPECT_FALSE(v->isPlaying());
    EXPECT_EQ(events.back(), "end");

    v->SetLooping(true);
    v->Play();
    // The video is still prepared, so all 25 frames count: 2.5 s is two loops and 0.5 s into the
    // third pass.
    Run(25);
    EXPECT_TRUE(v->isPlaying());
    EXPECT_EQ(std::count(events.begin(), events.end(), "loop"), 2);
    EXPECT_NEAR(v->time(), 0.5, 1e-3);

    v->Pause();
    Run(3);
    EXPECT_NEAR(v->time(), 0.5, 1e-3);
    // Unlike Pause, Stop rewinds and drops the preparation.
    v->Stop();
    EXPECT_FALSE(v->isPrepared());
    EXPECT_EQ(v->time(), 0.0);
}

TEST_F(MediaTest, VideoThatCannotBeOpenedReportsAnErrorAndNeverPlays) {
    auto* v = GameObject::Create("Video")->AddComponent<VideoPlayer>();
    std::string error;
    bool prepared = false;
    v->errorReceived = [&](VideoPlayer*, const std::string& e) { error = e; };
    v->prepareCompleted = [&](VideoPlayer*) { prepared = true; };
    v->SetUrl("/no/such/video.mp4");
    // No reader is installed here, so the player has to look for the file itself. The failure
    // arrives through errorReceived during the following frames.
    v->Play();
    Run(3);
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(prepared);
    EXPECT_FALSE(v->isPlaying());
}

TEST_F(MediaTest, VideoCallbackMayDestroyItsPlayer) {
    VideoPlayer::SetInfoReader([](const std::string&) { return VideoPlayer::VideoInfo{0.1, 30.0f}; });
    auto* v = GameObject::Create("Video")->AddComponent<VideoPlayer>();
    v->SetUrl("clip.mp4");
    // Destroys the player from inside its own callback while a Play is still pending. The player
    // must not touch itself once the callback returns, and the later frames must run without it.
    v->prepareCompleted = [](VideoPlayer* p) { DestroyImmediate(p->gameObject()); };
    v->Play();
    Run(3);
    EXPECT_EQ(Player::Get().objectCount(), 0);
}

// ---- lights and shapes

TEST_F(MediaTest, MainLightIsTheChosenOneOrElseTheFirstActiveDirectionalLight) {
    EXPECT_EQ(Light::main(), nullptr);
    auto* lamp = GameObject::Create("Lamp")->AddComponent<Light>();
    lamp->type = LightType::Point;
    GameObject* sunObject = GameObject::Create("Sun");
    auto* sun = sunObject->AddComponent<Light>();
    auto* moon = GameObject::Create("Moon")->AddComponent<Light>();
    // The lamp is older but a point light, so it is passed over; sun and moon keep their default
    // type and the earlier one wins.
    EXPECT_EQ(Light::main(), sun);
    sunObject->SetActive(false);
    EXPECT_EQ(Light::main(), moon);
    // An explicit choice beats the search, even for a light that is not directional.
    Light::SetMain(lamp);
    EXPECT_EQ(Light::main(), lamp);
    DestroyImmediate(lamp->gameObject());
    // With the chosen light destroyed the search applies again, and the sun is still inactive.
    EXPECT_EQ(Light::main(), moon);
}

TEST_F(MediaTest, ShapeBoundsFollowTheTransformAndVisibilityTheHierarchy) {
    GameObject* parent = GameObject::Create("Road");
    GameObject* piece = GameObject::Create("Building", parent->transform());
    auto* r = piece->AddComponent<MeshRenderer>();
    r->primitive = PrimitiveType::Box;
    r->size = Vector3(2, 4, 6);
    piece->transform()->SetPosition(Vector3(10, 0, 0));
    piece->transform()->SetEulerAngles(Vector3(0, 90, 0));
    piece->transform()->SetLocalScale(Vector3(2, 1, 1));
    Bounds b = r->bounds();
    EXPECT_TRUE(Vector3::Approx(b.center, Vector3(10, 0, 0)));
    // Scaling x by 2 turns (2, 4, 6) into (4, 4, 6); the quarter turn about y then swaps x and z.
    EXPECT_TRUE(Vector3::Approx(b.size(), Vector3(6, 4, 4)));

    struct Case {
        PrimitiveType type;
        Vector3 size;
        Vector3 local;
    };
    // Shapes read only some of the size. A sphere takes x for all three axes and a cylinder takes
    // x for its depth too, ignoring z. A capsule 2 wide with a height of 1 still measures 2 high.
    // A plane is flat in y, a quad in z.
    const Case cases[] = {{PrimitiveType::Sphere, {3, 1, 1}, {3, 3, 3}},
                          {PrimitiveType::Capsule, {2, 1, 9}, {2, 2, 2}},
                          {PrimitiveType::Cylinder, {2, 5, 9}, {2, 5, 2}},
                          {PrimitiveType::Plane, {10, 3, 20}, {10, 0, 20}},
                          {PrimitiveType::Quad, {1, 2, 3}, {1, 2, 0}}};
    for (const Case& c : cases) {
        r->primitive = c.type;
        r->size = c.size;
        EXPECT_TRUE(Vector3::Approx(r->localBounds().size(), c.local)) << static_cast<int>(c.type);
    }

    EXPECT_TRUE(r->isVisible());
    parent->SetActive(false);
    EXPECT_FALSE(r->isVisible());
    // The parent is switched back on first, so that the last check depends on the renderer's own
    // switch alone.
    parent->SetActive(true);
    r->SetEnabled(false);
    EXPECT_FALSE(r->isVisible());
}

// ---- templates

TEST_F(MediaTest, TemplatesNameShapesLightsTextsAndEffectsWithTheirFields) {
    // Enum fields are given as numbers: primitive 4 is Capsule, light type 2 is Point, anchor 4 is
    // MiddleCenter and alignment 1 is Center. Renumbering those enums would change what such
    // templates mean.
    const char* model = R"({
      "name": "Car",
      "components": [{"type": "MeshRenderer",
                      "fields": {"primitive": 4, "size": [1, 3, 1], "center": [0, 0.5, 0],
                                 "color": "#FF8000", "material": "Paint", "enabled": false}},
                     {"type": "Light", "fields": {"type": 2, "color": [0, 1, 0, 1], "range": 4}},
                     {"type": "ParticleSystem",
                      "fields": {"duration": 2, "loop": false, "playOnAwake": false, "startLifetime": 0.5}}],
      "children": [{"name": "Label",
                    "components": [{"type": "TextMesh",
                                    "fields": {"text": "LV 3", "fontSize": 40, "characterSize": 0.1,
                                               "anchor": 4, "alignment": 1}}]}]})";
    GameObject* car = Templates::Build(Json::parse(model), "test car");
    ASSERT_NE(car, nullptr);
    auto* shape = car->GetComponent<MeshRenderer>();
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(shape->primitive, PrimitiveType::Capsule);
    EXPECT_TRUE(Vector3::Approx(shape->size, {1, 3, 1}));
    EXPECT_TRUE(Vector3::Approx(shape->center, {0, 0.5f, 0}));
    // Hex 80 is 128, hence 128/255 for green; with no alpha digits the colour is opaque.
    EXPECT_EQ(shape->color, (Color{1, 128.0f / 255.0f, 0, 1}));
    EXPECT_EQ(shape->material, "Paint");
    // The object itself is active, so this comes from "enabled": false in the template.
    EXPECT_FALSE(shape->isVisible());

    auto* light = car->GetComponent<Light>();
    ASSERT_NE(light, nullptr);
    EXPECT_EQ(light->type, LightType::Point);
    EXPECT_FLOAT_EQ(light->range, 4);

    auto* effect = car->GetComponent<ParticleSystem>();
    ASSERT_NE(effect, nullptr);
    EXPECT_FALSE(effect->loop());
    EXPECT_FALSE(effect->isPlaying());  // playOnAwake was off before it woke
    EXPECT_FLOAT_EQ(effect->duration(), 2);

    auto* label = car->transform()->Find("Label")->gameObject()->GetComponent<TextMesh>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text, "LV 3");
    EXPECT_EQ(label->anchor, TextAnchor::MiddleCenter);
    EXPECT_EQ(label->alignment, TextAlignment::Center);

    // A clone copies the registered fields.
    GameObject* copy = Instantiate(car);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetComponent<MeshRenderer>()->primitive, PrimitiveType::Capsule);
    EXPECT_EQ(copy->transform()->Find("Label")->gameObject()->GetComponent<TextMesh>()->text, "LV 3");
}
