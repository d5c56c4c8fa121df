#pragma once
// A fresh game with one overlay canvas (1080 x 1920, one canvas unit per pixel) as the panels'
// canvas, and an event system, for the tests of the shared widgets.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/UIManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/data/Json.h"
#include "engine/data/Templates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/GameHost.h"

class WidgetTest : public ::testing::Test {
protected:
    void SetUp() override {
        canvas = eng::GameObject::CreateWith<eng::RectTransform>("Canvas");
        canvas->AddComponent<eng::Canvas>();
        eng::EventSystem::Ensure();
        UIManager::SetCanvas(canvas);
        eng::Canvas::ForceUpdateCanvases();
    }

    // A tree from JSON under the canvas.
    eng::GameObject* Build(const std::string& json) {
        return eng::Templates::Build(eng::Json::parse(json), "test layout", canvas->transform());
    }
    eng::GameObject* Load(const std::string& path) {
        return eng::Templates::Instantiate(path, canvas->transform());
    }

    void Frames(int n, float dt = 1.0f / 70.0f) { host.RunFrames(n, dt); }
    // Frames of 1/70 s covering the given seconds.
    void Seconds(float s) { Frames(static_cast<int>(std::ceil(s * 70.0f - 1e-3f))); }

    GameHost host;
    eng::GameObject* canvas = nullptr;
};
