#pragma once
// Two small scene objects of the start-up: one repeats the frame-rate setting, one keeps its own
// object across scene loads.
#include "engine/core/Component.h"

class MainPlayInit : public eng::Behaviour {
public:
    void Awake() override;
};

class DontDestroyOnLoadHelper : public eng::Behaviour {
public:
    void Awake() override;
};
