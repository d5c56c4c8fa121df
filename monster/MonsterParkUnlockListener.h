#pragma once
// The widget over the Monster board's next locked slot: the shared widget on the Monster timer,
// without the normal park's unlock guide.
#include "park/ParkUnlockListener.h"

class MonsterParkUnlockListener : public ParkUnlockListener {
public:
    MonsterParkUnlockListener();
};
