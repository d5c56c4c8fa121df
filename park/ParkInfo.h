#pragma once
// The normal mode's park board in "MainScene": its slots (ParkInfo), their drag and drop
// (ParkCarDragCollider) and the board (ParkManager), the normal configuration of the shared board
// of ParkBoard.h. The slots read and write the normal park store (MergeInfoMgr) and earn coins.
#include "park/ParkBoard.h"
#include "park/ParkCoinClock.h"

// The normal board's configuration and side effects; tests may wrap its hooks.
ParkBoardPolicy& NormalParkBoard();

class ParkInfo : public ParkSlot {
public:
    ParkInfo();

    // The slot's coin clock, with its ClockTime (seconds since the last payout) and RvTime (the
    // current payout interval).
    ParkCoinClock CoinClock;

    void Start() override;
    void UpdateParkCoin() override;
};

class ParkCarDragCollider : public ParkSlotDrag {
public:
    ParkCarDragCollider();
};

class ParkManager : public ParkBoard {
public:
    ParkManager();
};
