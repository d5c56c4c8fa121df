#pragma once
// The coin clock of one park slot: a parked car pays every 2 to 3 s (a new interval is drawn at
// the start and after every payout) the same coins whatever its own level, more with the best car
// level and the collection's stars. The board's slot (ParkInfo) owns one, keeps ClockTime and
// RvTime in it, and calls Tick from UpdateParkCoin once per frame while the slot earns.
#include <optional>

#include "park/ParkingCarCoinInfo.h"

class ParkCoinClock {
public:
    static constexpr float kMinInterval = 2.0f;
    static constexpr float kMaxInterval = 3.0f;
    // How far above the slot's tip anchor (on z) the coin pop-up shows.
    static constexpr float kTipRaise = 6.0f;

    float ClockTime = 0;  // seconds since the last payout
    float RvTime = 0;     // the current interval

    // A fresh interval; the slot does it on its first frame.
    void DrawInterval();
    // One frame of a slot whose car earns: earning is false unless the slot's root is shown, a
    // model stands in it and its record holds a parked car of level 1 or more. On a payout the
    // coin balance is raised, the pop-up goes to the level controller (shown over the home screen
    // only) and is returned.
    std::optional<ParkingCarCoinInfo> Tick(bool earning, float frameTime, const eng::Vector3& tipWorldPos);

    // ((cfg_coins_perCar_up + star bonus) x (best level - 1) + 1) x cfg_coins_perCar_init, whole.
    static int CoinsPerPayout();
};
