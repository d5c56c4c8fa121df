#pragma once
// Fly effects (coins or gems bursting out and flying to a counter) and the one entry point that
// starts, pauses or stops the effect component an object carries.
#include <any>
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

// Where a fly effect goes: only position (a world position) is read.
struct VTransform {
    eng::Vector3 scale;
    eng::Vector3 position;
    eng::Vector3 angle;
};

class AnimationBase : public eng::Behaviour {
public:
    // Handed through from the caller; nothing reads it.
    std::any aniType;
    VTransform vTransform;
    // Once per piece that arrives.
    std::function<void()> updateAct;
    // Once, when the whole effect has ended.
    std::function<void()> completedAct;

    virtual void Play() = 0;
    virtual void Pause() = 0;
    virtual void Kill() = 0;
};

class AnimationExtend {
public:
    // Plays the effect on obj and returns it; nullptr (nothing played, no callback) when obj is
    // absent, carries no effect, or is switched off itself. A caller that raised the input mask
    // for the effect lowers it itself when it gets nullptr.
    static AnimationBase* PlayAni(eng::GameObject* obj, std::any aType, const VTransform& vTrf,
                                  std::function<void()> cact, std::function<void()> uact);
    static AnimationBase* StopAni(eng::GameObject* obj);
    static AnimationBase* PauseAni(eng::GameObject* obj);

private:
    static AnimationBase* Playable(eng::GameObject* obj);
};
