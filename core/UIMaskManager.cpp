/*
 * Lets overlapping transitions share one input blocker by counting their requests. Each
 * RequestMask needs its own CancelMask: after two requests, one cancel leaves the count at 1 and
 * the blocker up.
 */
#include "core/UIMaskManager.h"

#include "engine/core/Singleton.h"
#include "engine/data/ComponentRegistry.h"

namespace {
struct MaskState {
    eng::Ref<eng::GameObject> maskObj;
    int requests = 0;
};
MaskState& S() {
    return eng::Lazy<MaskState>::Get();
}
}  // namespace

eng::GameObject* UIMaskManager::StaticMaskObj() {
    return S().maskObj.get();
}
int UIMaskManager::MaskRequestTime() {
    return S().requests;
}

void UIMaskManager::SetMaskShown(bool shown) {
    if (eng::GameObject* mask = StaticMaskObj()) mask->SetActive(shown);
}

void UIMaskManager::Awake() {
    S().requests = 0;
    S().maskObj = MaskObj;
    SetMaskShown(false);
}

void UIMaskManager::RequestMask() {
    SetMaskShown(true);
    S().requests += 1;
}

void UIMaskManager::CancelMask() {
    int& requests = S().requests;
    requests -= 1;
    if (requests > 0) return;
    // Undoes a surplus cancel. Left at -1, two later requests would count as 1, and the first
    // cancel would lower the blocker too early.
    requests = 0;
    SetMaskShown(false);
}

void UIMaskManager::ForceCancelMask() {
    S().requests = 0;
    SetMaskShown(false);
}

CARLOT_REGISTER_COMPONENT(UIMaskManager, .Field("MaskObj", &UIMaskManager::MaskObj))
