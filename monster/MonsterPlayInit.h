#pragma once
// The start-up object of "MonsterPlayScene": names the Monster home panel as the scene's main panel
// when the scene is made and prepares the first level on the scene's first frame.
#include "engine/core/Component.h"

class MonsterPlayInit : public eng::Behaviour {
public:
    void Awake() override;
    void Start() override;
};
