#pragma once
// The unlock widget on the Pass board's own countdown (PMParksUnlockMgr), without the normal
// park's unlock guide. No screen carries it: the Pass home screen holds the normal widget.
#include "park/ParkUnlockListener.h"

class PMParkUnlockListener : public ParkUnlockListener {
public:
    PMParkUnlockListener();
};
