/*
 * Sends the message that both lack-of-coins panels use as their play action; its value is empty
 * because the receiver checks only the key.
 */
#include "monster/UIMonsterLackCoins.h"

#include <any>

#include "core/MessageMgr.h"
#include "core/UIManager.h"

void MonsterPlayRequest::Send() {
    MessageMgr::SendMessage("GoToMonsterPlay", MessageKeyValue("Play", std::any()));
}

CARLOT_REGISTER_PANEL(UIMonsterLackCoins)
CARLOT_REGISTER_PANEL(UIMonsterLackOfMoney)
