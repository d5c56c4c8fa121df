/*
 * Connects the shared unlock widget to the Monster countdown through a callback that finds the
 * timer when it is asked for.
 */
#include "monster/MonsterParkUnlockListener.h"

#include "engine/ui/Text.h"
#include "monster/MonsterParksUnlockMgr.h"

MonsterParkUnlockListener::MonsterParkUnlockListener()
    : ParkUnlockListener({[]() -> ParkUnlockTimer& { return MonsterParksUnlockMgr::Instance(); }, false}) {}

CARLOT_REGISTRATION {
    ParkUnlockListener::Register<MonsterParkUnlockListener>("MonsterParkUnlockListener");
}
