/*
 * Update adds up frame time and, whenever 0.3 s is reached, lights the next dot or darkens the
 * full row, so three dots repeat every four steps.
 */
#include "core/DotAnimation.h"

#include "engine/core/Time.h"
#include "engine/data/ComponentRegistry.h"

void DotAnimation::AllOff() {
    for (auto& dot : Dots)
        if (dot) dot->SetActive(false);
}

void DotAnimation::OnEnable() {
    AllOff();
    CurDotIndex = 0;
}

void DotAnimation::Update() {
    PassedTime += eng::Time::deltaTime();
    if (PassedTime < Space) return;
    // The excess is dropped, so one long frame advances a single step.
    PassedTime = 0;
    if (CurDotIndex >= static_cast<int>(Dots.size())) {
        AllOff();
        CurDotIndex = 0;
        return;
    }
    if (eng::GameObject* dot = Dots[CurDotIndex].get()) dot->SetActive(true);
    CurDotIndex += 1;
}

void DotAnimation::Show() {
    gameObject()->SetActive(true);
}
void DotAnimation::Hide() {
    gameObject()->SetActive(false);
}

CARLOT_REGISTER_COMPONENT(DotAnimation, .Field("Dots", &DotAnimation::Dots))
