/*
 * Runs the RandomLight script against a fake remote service and checks which colour ends up on a
 * light. A test sets what the service holds, places the light and then runs one frame, because the
 * colour is applied on the first frame and not at placement. Later changes go through
 * RandomLight::Instance(), which is null before a holder is placed and after it is destroyed.
 */
#include "core/RandomLight.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "tests/support/FakeRemoteConfigService.h"
#include "tests/unit/core/CoreTestWorld.h"

namespace {

class RandomLightTest : public CoreTestWorld {
protected:
    void SetUp() override {
        CoreTestWorld::SetUp();
        RemoteConfigService::Install(remote_);
    }
    // The scene's light holder as a scene would place it: the light, and the script pointing at it.
    eng::Light* PlaceLight() {
        eng::GameObject* holder = eng::GameObject::Create("Directional Light");
        eng::Light* light = holder->AddComponent<eng::Light>();
        light->color = kSceneColour;
        holder->AddComponent<RandomLight>()->TargetLight = light;
        return light;
    }
    static constexpr eng::Color kSceneColour{0.2f, 0.4f, 0.6f, 1.0f};
    std::shared_ptr<FakeRemoteConfigService> remote_ = std::make_shared<FakeRemoteConfigService>();
};

eng::Color Bytes(int r, int g, int b, int a = 255) {
    return eng::Color(r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f);
}

TEST_F(RandomLightTest, TheRemoteColourLightsTheSceneOnTheFirstFrame) {
    struct Case {
        std::optional<std::string> remote;  // none: the service holds no value at all
        eng::Color expected;
    };
    // Texts of 3, 4, 6 and 8 hex digits are taken, and short forms double each digit: F80 reads as
    // ff8800, and ff88 as ff, ff, 88 with alpha 88. A leading '#' or a count of seven digits
    // leaves the scene's own colour in place.
    const std::vector<Case> cases = {
        {"ff8800", Bytes(0xff, 0x88, 0x00)},
        {"ad7d4c", Bytes(0xad, 0x7d, 0x4c)},
        {"F80", Bytes(0xff, 0x88, 0x00)},
        {"ff880080", Bytes(0xff, 0x88, 0x00, 0x80)},
        {"", kSceneColour},
        {"#ff8800", kSceneColour},
        {"orange", kSceneColour},
        {"ff88", Bytes(0xff, 0xff, 0x88, 0x88)},
        {"ff88000", kSceneColour},
        {std::nullopt, kSceneColour},
    };
    for (const Case& c : cases) {
        // Player and fake are both renewed for each case. With the old fake the last case, which
        // sets no value, would still hold "ff88000" and pass for the wrong reason.
        eng::Player::Reset();
        remote_ = std::make_shared<FakeRemoteConfigService>();
        RemoteConfigService::Install(remote_);
        if (c.remote) remote_->SetActiveValue("cfg_directionalLight", *c.remote);
        eng::Light* light = PlaceLight();
        EXPECT_EQ(light->color, kSceneColour);  // not before its first frame
        eng::Player::Get().RunFrames(1, 1.0f / 70);
        EXPECT_EQ(light->color, c.expected) << c.remote.value_or("(none)");
    }
}

TEST_F(RandomLightTest, AnUnreachableServiceGivesTheBuiltInColour) {
    // An unreachable service is not the same as one that holds no value: here the built-in ad7d4c
    // is used, there the scene colour stays.
    remote_->SetReachable(false);
    eng::Light* light = PlaceLight();
    eng::Player::Get().RunFrames(1, 1.0f / 70);
    EXPECT_EQ(light->color, Bytes(0xad, 0x7d, 0x4c));
}

TEST_F(RandomLightTest, ALevelControllerRecoloursThroughTheInstance) {
    EXPECT_EQ(RandomLight::Instance(), nullptr);
    remote_->SetActiveValue("cfg_directionalLight", "000000");
    eng::Light* light = PlaceLight();
    ASSERT_NE(RandomLight::Instance(), nullptr);
    eng::Player::Get().RunFrames(1, 1.0f / 70);
    EXPECT_EQ(light->color, Bytes(0, 0, 0));

    remote_->SetActiveValue("cfg_directionalLight", "ffffff");
    RandomLight::Instance()->SetRemoteConfigColor();
    EXPECT_EQ(light->color, Bytes(255, 255, 255));
    RandomLight::Instance()->SetLight("ff0000");
    EXPECT_EQ(light->color, Bytes(255, 255, 255));

    // No frame runs after this, so the destruction itself has to clear the instance.
    eng::DestroyImmediate(light->gameObject());
    EXPECT_EQ(RandomLight::Instance(), nullptr);
}

TEST_F(RandomLightTest, OnlyItsOwnLightIsColoured) {
    remote_->SetActiveValue("cfg_directionalLight", "ff0000");
    eng::GameObject* holder = eng::GameObject::Create("Holder without its light");
    eng::Light* other = holder->AddComponent<eng::Light>();
    other->color = kSceneColour;
    // TargetLight stays unset, so neither the first frame nor the explicit call may pick up the
    // light that sits on the same object.
    holder->AddComponent<RandomLight>();
    eng::Player::Get().RunFrames(1, 1.0f / 70);
    RandomLight::Instance()->SetRemoteConfigColor();
    EXPECT_EQ(other->color, kSceneColour);
}

}  // namespace
