/*
 * Supplies the shared store with its key prefix and a hook that asks MergeCarUpgradeMgr for the
 * best car level at each use.
 */
#include "park/FreeCarPurchaseMgr.h"

#include "engine/core/Singleton.h"
#include "park/MergeCarUpgradeMgr.h"

FreeCarPurchaseMgr& FreeCarPurchaseMgr::Instance() {
    return eng::Lazy<FreeCarPurchaseMgr>::Get();
}

FreeCarPurchaseMgr::FreeCarPurchaseMgr()
    : FreeCarPurchaseStore({""}, {[] { return MergeCarUpgradeMgr::Instance().MergedOutCarMaxLv(); }}) {}
