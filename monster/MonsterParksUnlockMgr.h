#pragma once
// The countdown that opens the Monster park's locked slots one at a time ("Monster_CurrentLockParkId",
// "Monster_ParkUnlockStartTime", "Monster_ParkUnlockSkipTime"). It runs in every scene; only the
// Monster scene has a board to redraw and a slot to float its widget over.
#include "park/ParkUnlockTimer.h"

class MonsterParksUnlockMgr : public ParkUnlockTimer {
public:
    static MonsterParksUnlockMgr& Instance();
    MonsterParksUnlockMgr();

    static ParkUnlockTimerHooks MonsterHooks();
};
