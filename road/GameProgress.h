#pragma once
// The home screen's level widgets: the level progress bar (current and next level with the best
// progress of the current one) and the level button's label with its hints.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class GameProgress : public eng::Behaviour {
public:
    eng::Ref<eng::Image> GameProgressImg;
    eng::Ref<eng::Text> CurLvText;
    eng::Ref<eng::Text> NextLvText;

    void Init();
    void SetActive(bool active);
};

class LevelBtnInfo : public eng::Behaviour {
public:
    // A one-shot request (1) to show the hand hint, raised by the cool-down panel's Close button;
    // a new game starts without one.
    static int ShowHandTip();
    static void SetShowHandTip(int value);

    eng::Ref<eng::Text> LevelText;
    eng::Ref<eng::GameObject> HandTip;
    eng::Ref<eng::GameObject> HardTip;
    eng::Ref<eng::GameObject> EasyTip;

    void OnEnable() override;
    void Update() override;
};
