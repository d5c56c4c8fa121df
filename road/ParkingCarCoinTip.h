#pragma once
// The floating coin labels over parked cars that pay.
#include "engine/core/Component.h"
#include "park/ParkingCarCoinInfo.h"

class ParkingCarCoinTip : public eng::Behaviour {
public:
    // PENDING: a pooled "+" coin label rising over the paying slot
    void ShowParkingCarCoinTip(const ParkingCarCoinInfo& /*cif*/) {}
};
