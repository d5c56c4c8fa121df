#pragma once
// The countdown that opens the normal park's locked slots one at a time (saved under
// "CurrentLockParkId", "ParkUnlockStartTime" and "ParkUnlockSkipTime"). It serves the main scene's
// board and the Pass home screen, which shows the normal park.
#include "park/ParkUnlockTimer.h"

class ParksUnlockMgr : public ParkUnlockTimer {
public:
    static ParksUnlockMgr& Instance();
    ParksUnlockMgr();

private:
    static ParkUnlockTimerConfig NormalConfig();
    static ParkUnlockTimerHooks NormalHooks();
};
