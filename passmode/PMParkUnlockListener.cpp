/*
 * Binds the shared unlock widget to the Pass countdown, which the lambda looks up when the widget
 * needs it.
 */
#include "passmode/PMParkUnlockListener.h"

#include "engine/ui/Text.h"
#include "passmode/PMParksUnlockMgr.h"

PMParkUnlockListener::PMParkUnlockListener()
    : ParkUnlockListener({[]() -> ParkUnlockTimer& { return PMParksUnlockMgr::Instance(); }, false}) {}

CARLOT_REGISTRATION {
    ParkUnlockListener::Register<PMParkUnlockListener>("PMParkUnlockListener");
}
