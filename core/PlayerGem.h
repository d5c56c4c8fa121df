#pragma once
// A gem balance counter. It mirrors the saved balance every frame; the counter enabled last is
// Instance, the place gem effects fly to.
#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"

class PlayerGem : public eng::Behaviour {
public:
    eng::Ref<eng::Text> GemText;
    // The counter's background, also where gem effects fly to.
    eng::Ref<eng::Transform> GemBG;
    bool UpdateSelf = true;
    int CurShowGem = 0;

    static PlayerGem* Instance();

    void UpdateGem(int gemCount);
    // One step of a count-up: a small bump, and the number grows toward the saved balance.
    void GetGemAct(int gemCount);
    void GemCompletedAct(int targetGem);
    eng::Vector3 GemBGPosition() const;

    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;
};
