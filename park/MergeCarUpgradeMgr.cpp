/*
 * Sets up the shared store for the normal park, with unprefixed save keys.
 */
#include "park/MergeCarUpgradeMgr.h"

#include "engine/core/Singleton.h"

MergeCarUpgradeMgr& MergeCarUpgradeMgr::Instance() {
    return eng::Lazy<MergeCarUpgradeMgr>::Get();
}

MergeCarUpgradeMgr::MergeCarUpgradeMgr()
    : MergeCarUpgradeStore({"Data/MergeCarUpgrade", "", 16, std::nullopt}) {}
