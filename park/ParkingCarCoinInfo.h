#pragma once
// One parked car's payout, handed to the coin pop-up over its slot.
#include "engine/core/Math.h"

struct ParkingCarCoinInfo {
    int CoinCount = 0;
    eng::Vector3 WorldPos;
};
