#pragma once
// A second countdown over the normal park's locked slots, on the normal keys ("CurrentLockParkId",
// "ParkUnlockStartTime", "ParkUnlockSkipTime"), that redraws the Pass board. Nothing starts it:
// the Pass home screen runs the normal countdown, and two timers on the same keys would open each
// slot twice.
#include "park/ParkUnlockTimer.h"

class PMParksUnlockMgr : public ParkUnlockTimer {
public:
    static PMParksUnlockMgr& Instance();
    PMParksUnlockMgr();

    static ParkUnlockTimerHooks PassHooks();
};
