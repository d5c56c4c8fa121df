#pragma once
// The park board of the Pass scene: the normal park's slots and cars shown over the Pass road
// (PMParkInfo, PMParkCarDragCollider, PMParkManager), the Pass configuration of the shared board
// of ParkBoard.h. It reads and writes the normal park store and earns no coins.
#include "park/ParkBoard.h"

// The Pass board's configuration and side effects; tests may wrap its hooks.
ParkBoardPolicy& PassParkBoard();

class PMParkInfo : public ParkSlot {
public:
    PMParkInfo();
};

class PMParkCarDragCollider : public ParkSlotDrag {
public:
    PMParkCarDragCollider();
};

class PMParkManager : public ParkBoard {
public:
    PMParkManager();
    void ShowParkCars() { ShowParks(false); }
    void ShowAllExtraParks();
};
