/*
 * Configures the shared upgrade store through its constructor arguments; the single instance is
 * created on first use.
 */
#include "monster/MonsterMergeCarUpgradeMgr.h"

#include "engine/core/Singleton.h"

MonsterMergeCarUpgradeMgr& MonsterMergeCarUpgradeMgr::Instance() {
    return eng::Lazy<MonsterMergeCarUpgradeMgr>::Get();
}

MonsterMergeCarUpgradeMgr::MonsterMergeCarUpgradeMgr()
    : MergeCarUpgradeStore({"Data/Monster_MergeCarUpgrade", "Monster_", 15, std::nullopt}) {}
