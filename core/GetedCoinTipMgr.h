#pragma once
// The pool of "+" coin pop-ups of a scene, reached through Instance (absent while no loaded
// scene has one).
#include <string>
#include <vector>

#include "core/GetedTip.h"

class GetedCoinTipMgr : public eng::Behaviour {
public:
    static GetedCoinTipMgr* Instance();
    std::string TipPrefab = "Tips/GetedCoinTip";
    std::vector<eng::Ref<GetedCoinTip>> Tips;

    void ShowTip(int coinCount);

    void Awake() override;
    void OnDestroy() override;
};
