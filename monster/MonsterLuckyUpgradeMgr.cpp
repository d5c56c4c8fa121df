/*
 * Supplies what the shared offer leaves open: the best merged level, and a panel swap that hides
 * the home panel before the offer is shown.
 */
#include "monster/MonsterLuckyUpgradeMgr.h"

#include "core/UIManager.h"
#include "engine/data/ComponentRegistry.h"
#include "monster/MonsterMergeCarUpgradeMgr.h"

int MonsterLuckyUpgradeMgr::CurrentMaxLv() const {
    return MonsterMergeCarUpgradeMgr::Instance().MergedOutCarMaxLv();
}

void MonsterLuckyUpgradeMgr::ShowOfferPanel() {
    UIManager::HideUI(UITagType::UIMonsterPlay);
    UIManager::ShowUI(UITagType::UIMonsterLuckyUpgrade);
}

CARLOT_REGISTER_COMPONENT(MonsterLuckyUpgradeMgr)
