#pragma once
// The buttons that switch between the normal mode and the Pass mode through the mode-switch
// loading panel. The Pass button stays locked until the first normal level is won.
#include "core/UIButtonAnimation.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class GameModeBtn : public eng::Behaviour {
public:
    eng::Ref<eng::GameObject> OnObj;
    eng::Ref<eng::GameObject> OffObj;
    eng::Ref<eng::GameObject> LockObj;
    eng::Ref<UIButtonAnimation> ButtonAni;

    virtual void OnClick(eng::GameObject* /*go*/) {}

    void Awake() override;

protected:
    // A button whose press animation is off (locked) takes no click.
    bool Locked() const { return ButtonAni && !ButtonAni->enabled(); }
};

class TrelmModeBtn : public GameModeBtn {
public:
    void OnEnable() override;
    void OnClick(eng::GameObject* go) override;
};

class PassModeBtn : public GameModeBtn {
public:
    eng::Ref<eng::GameObject> TextBG;

    void OnEnable() override;
    void OnClick(eng::GameObject* go) override;
};
