#pragma once
// Stand-in for the hand hints near the main buttons: only the saved guide step and the changer the
// auto-merge start button calls.
#include "engine/data/PlayerPrefs.h"

// PENDING: the hand hints themselves (add car, auto-merge, play) that follow the saved step
class PlayBtnGuideTip {
public:
    // Saved "PlayBtnGuideTipStep": 0 not started, 1 add car, 2 auto-merge, 3 play, -1 finished.
    static int GuideStep() { return eng::PlayerPrefs::GetInt("PlayBtnGuideTipStep", 0); }
    static void SetGuideStep(int value) { eng::PlayerPrefs::SetInt("PlayBtnGuideTipStep", value); }
    // The auto-merge hint gives way to the play hint.
    static void OnClickAutoMergeCar() {
        if (GuideStep() == 2) SetGuideStep(3);
    }
};
