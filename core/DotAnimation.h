#pragma once
// Loading dots: every 0.3 s one more dot lights, and after the last all go dark again.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class DotAnimation : public eng::Behaviour {
public:
    std::vector<eng::Ref<eng::GameObject>> Dots;
    int CurDotIndex = 0;
    float PassedTime = 0;
    static constexpr float Space = 0.3f;

    void Show();
    void Hide();

    void OnEnable() override;
    void Update() override;

private:
    void AllOff();
};
