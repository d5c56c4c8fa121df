#pragma once
// The hand hint that walks a new player from the first finished level to the play button: add a
// car, start the auto-merge, then play. The step is saved and only moves forward.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class PlayBtnGuideTip : public eng::Behaviour {
public:
    eng::Ref<eng::GameObject> AddCarHandTip;
    eng::Ref<eng::GameObject> AutoMergeHandTip;
    eng::Ref<eng::GameObject> GoHandTip;

    // Saved "PlayBtnGuideTipStep": 0 not started, 1 add car, 2 auto-merge, 3 play, -1 finished.
    static int GuideStep();
    static void SetGuideStep(int step);

    // Each moves the hint on only from its own step.
    static void OnCompletedLvOne();
    static void OnCllickAddCar();
    static void OnClickAutoMergeCar();
    static void OnClickPlay();

    void OnEnable() override;
    void Update() override;

private:
    void ShowOnly(eng::GameObject* hand);
};
