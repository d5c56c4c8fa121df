#pragma once
// A frame-rate readout for testing: the average frames per second since it started.
#include "engine/core/Component.h"
#include "engine/ui/Text.h"

class GameFps : public eng::Behaviour {
public:
    eng::Ref<eng::Text> FPSText;
    float PassedTime = 0;
    int PassedFrame = 0;

    void Start() override;
    void Update() override;
};
