#pragma once
// The pool of "+" gem pop-ups of a scene, reached through Instance (absent while no loaded
// scene has one).
#include <string>
#include <vector>

#include "core/GetedTip.h"

class GetedGemTipMgr : public eng::Behaviour {
public:
    static GetedGemTipMgr* Instance();
    std::string TipPrefab = "Tips/GetedGemTip";
    std::vector<eng::Ref<GetedGemTip>> Tips;

    void ShowTip(int gemCount);

    void Awake() override;
    void OnDestroy() override;
};
