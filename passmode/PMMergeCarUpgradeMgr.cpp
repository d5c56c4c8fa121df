/*
 * Passes the shared store its Pass settings; the accessor hands out one instance.
 */
#include "passmode/PMMergeCarUpgradeMgr.h"

#include "engine/core/Singleton.h"

PMMergeCarUpgradeMgr& PMMergeCarUpgradeMgr::Instance() {
    return eng::Lazy<PMMergeCarUpgradeMgr>::Get();
}

PMMergeCarUpgradeMgr::PMMergeCarUpgradeMgr() : MergeCarUpgradeStore({"", "PassMode_", 16, kAddCarCost}) {}
