/*
 * Sets up the shared chest store with the Monster keys and answers its gem limits from remote
 * config. The scene classes are registered here too, and reach the same store through their row.
 */
#include "monster/MonsterChestsMgr.h"

#include "core/RemoteConfigMgr.h"
#include "engine/data/ComponentRegistry.h"

MonsterChestsMgr::MonsterChestsMgr()
    : ChestStore({"PlayerMonsterChests", "MonsterPlayChest_Clicked", "MonsterChest", {2, 3, 4, 5}, true}) {}

// Both limits are read from remote config on each call and not kept here, so a changed config
// value applies to the next question without rebuilding the store.
int MonsterChestsMgr::ChestMinGem() const {
    return RemoteConfigMgr::Instance().cfg_chestGem_min();
}

int MonsterChestsMgr::ChestMaxGem() const {
    return RemoteConfigMgr::Instance().cfg_chestGem_max();
}

CARLOT_REGISTER_COMPONENT(MonsterChests, .Field("ChestBGs", &MonsterChests::ChestBGs)
                                             .Field("ChestItems", &MonsterChests::ChestItems)
                                             .Field("TapChestTip", &MonsterChests::TapChestTip))
CARLOT_REGISTER_COMPONENT(MonsterChestItem, .Field("ChestIndex", &MonsterChestItem::ChestIndex)
                                                .Field("ChestId", &MonsterChestItem::ChestId)
                                                .Field("OpenChest", &MonsterChestItem::OpenChest)
                                                .Field("EnergyText", &MonsterChestItem::EnergyText)
                                                .Field("MonsterChests", &MonsterChestItem::MonsterChests))
