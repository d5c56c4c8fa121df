#pragma once
// The Monster park board in "MonsterPlayScene": its slots (MonsterParkInfo), their drag and drop
// (MonsterParkCarDragCollider) and the board (MonsterParkManager), the Monster configuration of
// the shared board of ParkBoard.h. Its slots read and write the Monster park store and earn no
// coins; a merge offers the Monster lucky upgrade, and the automatic merge sweeps every pair.
#include "park/ParkBoard.h"

// The Monster board's configuration and side effects; tests may wrap its hooks.
ParkBoardPolicy& MonsterParkBoard();

class MonsterParkInfo : public ParkSlot {
public:
    MonsterParkInfo();
};

class MonsterParkCarDragCollider : public ParkSlotDrag {
public:
    MonsterParkCarDragCollider();
};

class MonsterParkManager : public ParkBoard {
public:
    MonsterParkManager();
};
