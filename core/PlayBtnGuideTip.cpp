/*
 * Keeps the guide step in the saved preferences and shows the hand that belongs to it. The event
 * methods are static and change only the saved step; Update reads it every frame, so the component
 * needs no notification.
 */
#include "core/PlayBtnGuideTip.h"

#include "engine/data/ComponentRegistry.h"
#include "engine/data/PlayerPrefs.h"

namespace {
constexpr const char* kStepKey = "PlayBtnGuideTipStep";

// Repeated or early calls do nothing: OnClickPlay at step 1 leaves it at 1. No call starts from
// -1, so a finished guide stays finished.
void Advance(int from, int to) {
    if (PlayBtnGuideTip::GuideStep() == from) PlayBtnGuideTip::SetGuideStep(to);
}
}  // namespace

int PlayBtnGuideTip::GuideStep() {
    return eng::PlayerPrefs::GetInt(kStepKey, 0);
}
void PlayBtnGuideTip::SetGuideStep(int step) {
    eng::PlayerPrefs::SetInt(kStepKey, step);
}

void PlayBtnGuideTip::OnCompletedLvOne() {
    Advance(0, 1);
}
void PlayBtnGuideTip::OnCllickAddCar() {
    Advance(1, 2);
}
void PlayBtnGuideTip::OnClickAutoMergeCar() {
    Advance(2, 3);
}
void PlayBtnGuideTip::OnClickPlay() {
    Advance(3, -1);
}

// Passing null switches off every hand that is set, since none equals null.
void PlayBtnGuideTip::ShowOnly(eng::GameObject* hand) {
    for (eng::GameObject* h : {AddCarHandTip.get(), AutoMergeHandTip.get(), GoHandTip.get()})
        if (h) h->SetActive(h == hand);
}

void PlayBtnGuideTip::OnEnable() {
    ShowOnly(nullptr);
}

void PlayBtnGuideTip::Update() {
    switch (GuideStep()) {
        case 1:
            ShowOnly(AddCarHandTip.get());
            break;
        case 2:
            ShowOnly(AutoMergeHandTip.get());
            break;
        case 3:
            ShowOnly(GoHandTip.get());
            break;
        case 0:
        case -1:
            ShowOnly(nullptr);
            break;
        // An unexpected saved value leaves the hands as they are.
        default:
            break;
    }
}

CARLOT_REGISTER_COMPONENT(PlayBtnGuideTip, .Field("AddCarHandTip", &PlayBtnGuideTip::AddCarHandTip)
                                               .Field("AutoMergeHandTip", &PlayBtnGuideTip::AutoMergeHandTip)
                                               .Field("GoHandTip", &PlayBtnGuideTip::GoHandTip))
