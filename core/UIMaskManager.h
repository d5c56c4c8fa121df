#pragma once
// The full-screen input blocker: transitions that taps must not interrupt raise it, and it stays
// up until the last of them has let it go. The count never goes below zero.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class UIMaskManager : public eng::Behaviour {
public:
    // The full-screen object that swallows taps (scene data).
    eng::Ref<eng::GameObject> MaskObj;

    // The blocker of the loaded scene, shared; nullptr when no scene carries one.
    static eng::GameObject* StaticMaskObj();
    // Open requests.
    static int MaskRequestTime();

    // Shows the blocker and counts one request more.
    static void RequestMask();
    // Counts one request off; the blocker goes down when none is left.
    static void CancelMask();
    // Drops every request and lowers the blocker.
    static void ForceCancelMask();

    void Awake() override;

private:
    static void SetMaskShown(bool shown);
};
