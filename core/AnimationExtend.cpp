/*
 * Finds the effect an object carries and starts, pauses or stops it; Playable is the shared gate,
 * so a switched-off object can't be stopped or paused through here either.
 */
#include "core/AnimationExtend.h"

AnimationBase* AnimationExtend::Playable(eng::GameObject* obj) {
    if (!obj || !obj->activeSelf()) return nullptr;
    return obj->GetComponent<AnimationBase>();
}

AnimationBase* AnimationExtend::PlayAni(eng::GameObject* obj, std::any aType, const VTransform& vTrf,
                                        std::function<void()> cact, std::function<void()> uact) {
    AnimationBase* ani = Playable(obj);
    if (!ani) return nullptr;
    // Target and callbacks are set before Play, which may use them at once.
    ani->aniType = std::move(aType);
    ani->vTransform = vTrf;
    ani->updateAct = std::move(uact);
    ani->completedAct = std::move(cact);
    ani->Play();
    return ani;
}

AnimationBase* AnimationExtend::StopAni(eng::GameObject* obj) {
    AnimationBase* ani = Playable(obj);
    if (ani) ani->Kill();
    return ani;
}

AnimationBase* AnimationExtend::PauseAni(eng::GameObject* obj) {
    AnimationBase* ani = Playable(obj);
    if (ani) ani->Pause();
    return ani;
}
