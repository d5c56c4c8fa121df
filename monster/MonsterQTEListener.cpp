/*
 * Lets a tap start the run only while the controller is waiting. A second tap returns false,
 * because Play has already changed the state.
 */
#include "monster/MonsterQTEListener.h"

#include "engine/data/ComponentRegistry.h"
#include "monster/MonsterPlayMgr.h"

bool MonsterQTEListener::StartRun() {
    MonsterPlayMgr* play = MonsterPlayMgr::Instance();
    if (!play || play->GameState != ::GameState::WaitingToStart) return false;
    play->Play();
    return true;
}

CARLOT_REGISTER_COMPONENT(MonsterQTEListener, .Field("StartQTE", &MonsterQTEListener::StartQTE))
