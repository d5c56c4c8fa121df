#pragma once
// An older scene button that asks the board for one automatic merge through a static flag (only
// the Monster board reads it). It lights up while the board of the scene holds a pair to merge.
#include "core/UIButtonAnimation.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class AutoMergeStartBtn : public eng::Behaviour {
public:
    eng::Ref<eng::GameObject> EnableBG;
    eng::Ref<eng::GameObject> DisableBG;
    // The button's press effect; enabled while a merge is possible.
    eng::Ref<UIButtonAnimation> ButtonAni;
    bool EnableMerge = false;

    // The request, shared by every such button; a new game starts without one.
    static bool StartAutoMergeCar();
    static void SetStartAutoMergeCar(bool value);
    // A level controller was created: no request is pending.
    static void Init() { SetStartAutoMergeCar(false); }

    void Start() override;
    void OnEnable() override;
    void Update() override;
    // The request is dropped once the scene's home panel is on top with no merge running.
    void LateUpdate() override;
    void OnClick();

private:
    void ListenerMergeState();
};
