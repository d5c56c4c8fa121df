#pragma once
// The floating "+coins" labels over parked cars that pay: one pooled label per coin tick, rising
// into place over the car and following it while the camera moves, then freed for the next tick.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "park/ParkingCarCoinInfo.h"

class PCarCoinTip : public eng::Behaviour {
public:
    static constexpr float kRise = 30;
    static constexpr float kRiseTime = 0.5f;
    static constexpr float kStayTime = 0.3f;

    eng::Ref<eng::Transform> RootTrf;
    eng::Ref<eng::Text> CoinText;
    bool InUsing = false;
    eng::Vector3 WorldPos;

    void Show(const ParkingCarCoinInfo& info);
    void Update() override;

private:
    void FollowCar();
};

class ParkingCarCoinTip : public eng::Behaviour {
public:
    std::string CoinTipPrefab = "Tips/PCarCoinTip";
    std::vector<eng::Ref<PCarCoinTip>> Tips;

    void ShowParkingCarCoinTip(const ParkingCarCoinInfo& cif);
};
