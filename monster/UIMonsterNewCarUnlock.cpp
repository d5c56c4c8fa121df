/*
 * Sets up the shared new-truck panel with Monster keys and pictures; the lambda turns a level's
 * fuel bonus into percentage text.
 */
#include "monster/UIMonsterNewCarUnlock.h"

#include "core/UIManager.h"
#include "park/LvsBuffMgr.h"
#include "park/PopupKit.h"

UIMonsterNewCarUnlock::UIMonsterNewCarUnlock()
    : NewCarPanel({"MonsterNewCarUnlock", "Monster_LastUnlockCarLvForAds", "H400", "MonsterCarIcons",
                   [](const LvBuff& buff) { return PopupKit::Percent(buff.Fuel); }, false, true}) {}

CARLOT_REGISTER_PANEL(UIMonsterNewCarUnlock)
