#pragma once
// The "+" pop-ups shown when coins, gems or energy are granted. Each rises 200 units into place,
// then goes away; its manager (GetedCoinTipMgr and its twins) reuses it once it is free.
#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"

class GetedTip : public eng::Behaviour {
public:
    eng::Ref<eng::Transform> ContentRoot;
    // From the moment it is shown until its motion ends.
    bool InUsing = false;

protected:
    void Pop(eng::Text* label, int count, float duration, float delay);
};

class GetedCoinTip : public GetedTip {
public:
    eng::Ref<eng::Text> CoinText;
    void Init(int count);
};

class GetedGemTip : public GetedTip {
public:
    eng::Ref<eng::Text> GemText;
    void Init(int count);
};

class GetedEnergyTip : public GetedTip {
public:
    eng::Ref<eng::Text> EnergyText;
    void Init(int count, float delay);
};
