/*
 * Averages all frames since Start and leaves the text alone until more than a second has passed,
 * so the division never sees a zero time.
 */
#include "core/GameFps.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/data/ComponentRegistry.h"

void GameFps::Start() {
    PassedTime = 0;
    PassedFrame = 0;
}

void GameFps::Update() {
    PassedTime += eng::Time::deltaTime();
    PassedFrame += 1;
    if (PassedTime <= 1.0f || !FPSText) return;
    int fps = static_cast<int>(std::floor(static_cast<float>(PassedFrame) / PassedTime));
    FPSText->SetText("FPS:" + std::to_string(fps));
}

CARLOT_REGISTER_COMPONENT(GameFps, .Field("FPSText", &GameFps::FPSText))
