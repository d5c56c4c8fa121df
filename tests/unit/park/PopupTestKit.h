#pragma once
// A launched game for the pop-up tests: the first scene with its panel manager, canvas and event
// system, a scripted remote configuration, and helpers that tap objects and read what was heard.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/UIManager.h"
#include "engine/core/Player.h"
#include "engine/media/AudioSource.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "tests/support/FakeRemoteConfigService.h"
#include "tests/support/GameHost.h"

class PopupTest : public ::testing::Test {
protected:
    void SetUp() override {
        host.Launch();
        remote = std::make_shared<FakeRemoteConfigService>();
        RemoteConfigService::Install(remote);
        UIManager::SetMainUI("UIPlay");
        eng::AudioSource::ClearPlayLog();
    }

    void Frames(int n) { host.RunFrames(n); }
    // Long enough for every entrance and button rise of the pop-ups.
    void Settle() { Frames(70); }

    // A tap at the middle of an object on screen, as a player makes it (whatever covers it takes it).
    void TapObject(eng::GameObject* go) {
        ASSERT_NE(go, nullptr);
        auto* rect = dynamic_cast<eng::RectTransform*>(go->transform());
        eng::Canvas* canvas = go->GetComponentInParent<eng::Canvas>();
        ASSERT_TRUE(rect && canvas) << go->name() << " is not on a canvas";
        eng::Canvas::ForceUpdateCanvases();
        eng::Rect r = rect->rect();
        eng::Vector3 world = rect->TransformPoint({r.x + r.width * 0.5f, r.y + r.height * 0.5f, 0.0f});
        eng::Vector2 point = eng::RectTransformUtility::WorldToScreenPoint(canvas->eventCamera(), world);
        ASSERT_TRUE(host.Press(point));
        ASSERT_TRUE(host.Release());
    }

    // The one-shot sounds heard since the test began (or the last call), in order.
    static std::vector<std::string> Heard() {
        std::vector<std::string> clips;
        for (const eng::AudioPlayRecord& r : eng::AudioSource::PlayLog())
            if (r.oneShot) clips.push_back(r.clip);
        eng::AudioSource::ClearPlayLog();
        return clips;
    }
    static bool Shown(const std::string& tag) { return UIManager::IsUIActiveByTag(tag); }

    GameHost host;
    std::shared_ptr<FakeRemoteConfigService> remote;
};
