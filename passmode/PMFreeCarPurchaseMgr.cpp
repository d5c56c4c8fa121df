/*
 * Supplies the shared purchase store with its key prefix and a callback that looks up the best
 * merged level when called.
 */
#include "passmode/PMFreeCarPurchaseMgr.h"

#include "engine/core/Singleton.h"
#include "passmode/PMMergeCarUpgradeMgr.h"

PMFreeCarPurchaseMgr& PMFreeCarPurchaseMgr::Instance() {
    return eng::Lazy<PMFreeCarPurchaseMgr>::Get();
}

PMFreeCarPurchaseMgr::PMFreeCarPurchaseMgr()
    : FreeCarPurchaseStore({"PassMode_"},
                           {[] { return PMMergeCarUpgradeMgr::Instance().MergedOutCarMaxLv(); }}) {}
