#pragma once
// Two small scene pieces of the ad layer: AdBgMgr picks the light or dark backdrop by the time of
// day (as the banner's background does), and AdsSpaceShowMgr prints the interstitial clock and
// interval on a diagnostic overlay.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

class AdBgMgr : public eng::Behaviour {
public:
    eng::Ref<eng::GameObject> WhiteBG;
    eng::Ref<eng::GameObject> BlackBG;

    // Light from 6:00 to 18:59 local time, dark otherwise.
    static bool IsDaytime(int hour) { return hour >= 6 && hour <= 18; }

    void Start() override;
};

class AdsSpaceShowMgr : public eng::Behaviour {
public:
    eng::Ref<eng::Text> WaitingedTime;
    eng::Ref<eng::Text> PopAdSpace;

    void Update() override;
};
