#pragma once
// A pointer that bobs between two heights and turns as it goes.
#include "engine/core/Component.h"
#include "engine/core/Transform.h"

class CarPointTip : public eng::Behaviour {
public:
    eng::Ref<eng::Transform> PointContent;
    float HighY = 0;
    float LowY = 0;
    int MoveDir = 1;
    static constexpr float MoveStep = 0.02f;

    void Start() override;
    void FixedUpdate() override;
};
