#pragma once
// The pool of "+" energy pop-ups of a scene, reached through Instance (absent while no loaded
// scene has one).
#include <string>
#include <vector>

#include "core/GetedTip.h"

class GetedEnergyTipMgr : public eng::Behaviour {
public:
    static GetedEnergyTipMgr* Instance();
    std::string TipPrefab = "Tips/GetedEnergyTip";
    std::vector<eng::Ref<GetedEnergyTip>> Tips;

    // The pop-up starts rising after delay seconds.
    void ShowTip(int energyCount, float delay);

    void Awake() override;
    void OnDestroy() override;
};
