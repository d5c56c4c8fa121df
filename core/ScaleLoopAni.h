#pragma once
// A scale pulse (to 1.1 times and back) that runs while its object is shown.
#include "engine/core/Component.h"
#include "engine/core/Transform.h"

class ScaleLoopAni : public eng::Behaviour {
public:
    // What pulses; its own object when the layout leaves it empty.
    eng::Ref<eng::Transform> TargetTrf;
    // The scale it rests at, taken when it was made.
    eng::Vector3 TrfScale = eng::Vector3::one();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Pulse();
};
