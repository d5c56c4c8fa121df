#pragma once
// The auto-merge buttons of the older screens: AutoMergeBtn shows the time left of the timed
// automatic merge and opens its shop; AutoMergeBtnInfo gives the home screen's energy-based button
// its enabled or disabled look.
#include "engine/core/Component.h"
#include "engine/ui/Image.h"

class AutoMergeBtn : public eng::Behaviour {
public:
    static constexpr const char* kClickedKey = "PlayerClickedAutoMergeBtn";

    eng::Ref<eng::Image> MergeLeftTimeBar;
    eng::Ref<eng::GameObject> HandTip;
    eng::Ref<eng::GameObject> BarObj;

    void Awake() override;
    void OnEnable() override { Refresh(); }
    void Update() override { Refresh(); }

private:
    void Refresh();
};

class AutoMergeBtnInfo : public eng::Behaviour {
public:
    eng::Ref<eng::GameObject> EnableImg;
    eng::Ref<eng::GameObject> DisableImg;

    void Update() override;
};
