#pragma once
// The level labels drawn over the parked cars of a main screen, and the "Lv n" label that rises
// over a car when a merge makes a new level. Labels are made as needed and never destroyed.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Text.h"

// What a park board hands over per shown car.
struct CarLvTipInfo {
    int CarLv = 0;
    // A local position on the label layer.
    eng::Vector3 UIPosition;
};

class CarLvTip : public eng::Behaviour {
public:
    eng::Ref<eng::Text> LvText;

    void UpdateLvText(int clv);
    void UpdatePosition(eng::Vector3 uiPos);
    void Show();
    void Hide();
};

class CarLvUpTip : public eng::Behaviour {
public:
    eng::Ref<eng::Text> LvUpText;
    // Free to reuse; false while its motion runs (and for a label just made).
    bool Release = false;

    void ShowLvUpTip(int carLv, eng::Vector3 uiPos);
};

class UIMergeInfoTip : public eng::Behaviour {
public:
    std::string CarLvTipPrefab = "Tips/CarLvTip";
    std::string LvUpTipPrefab = "Tips/CarLvUpTip";
    std::vector<eng::Ref<CarLvTip>> CarLvTips;
    std::vector<eng::Ref<CarLvUpTip>> CarLvUpTips;

    // One label per entry, in order; labels past the list are hidden.
    void ShowCarLvTips(const std::vector<CarLvTipInfo>& tipInfos);
    // The label layer on or off.
    void Show();
    void Hide();
    void ShowLvUpTip(int carLv, eng::Vector3 uiPos);
};
