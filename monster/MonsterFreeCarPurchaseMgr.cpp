/*
 * Gives the shared purchase store its key prefix and a callback for the park's best merged level,
 * which is therefore read when needed and never copied here.
 */
#include "monster/MonsterFreeCarPurchaseMgr.h"

#include "engine/core/Singleton.h"
#include "monster/MonsterMergeCarUpgradeMgr.h"

MonsterFreeCarPurchaseMgr& MonsterFreeCarPurchaseMgr::Instance() {
    return eng::Lazy<MonsterFreeCarPurchaseMgr>::Get();
}

MonsterFreeCarPurchaseMgr::MonsterFreeCarPurchaseMgr()
    : FreeCarPurchaseStore({"Monster_"},
                           {[] { return MonsterMergeCarUpgradeMgr::Instance().MergedOutCarMaxLv(); }}) {}
