/*
 * Level setup waits for Start so that the controller, which registers itself in its own Awake, can
 * be found.
 */
#include "monster/MonsterPlayInit.h"

#include "core/UIManager.h"
#include "engine/data/ComponentRegistry.h"
#include "monster/MonsterPlayMgr.h"

void MonsterPlayInit::Awake() {
    UIManager::SetMainUI(UITagType::UIMonsterPlay);
}

void MonsterPlayInit::Start() {
    if (MonsterPlayMgr* play = MonsterPlayMgr::Instance()) play->Init();
}

CARLOT_REGISTER_COMPONENT(MonsterPlayInit)
