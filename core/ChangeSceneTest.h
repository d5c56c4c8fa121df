#pragma once
// A debug script for trying the mode switch: one button to the Pass scene, one back to the main
// scene. Built for testing; no scene of the game carries it.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class ChangeSceneTest : public eng::Behaviour {
public:
    eng::Ref<eng::GameObject> ChangeToMonster;
    eng::Ref<eng::GameObject> ChangeToMainPlay;

    void Start() override;
};
