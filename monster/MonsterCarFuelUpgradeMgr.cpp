#include "monster/MonsterCarFuelUpgradeMgr.h"

#include "engine/core/Singleton.h"
#include "monster/MonsterCarFuelMgr.h"
#include "park/MergeCarUpgradeMgr.h"

MonsterCarFuelUpgradeMgr& MonsterCarFuelUpgradeMgr::Instance() {
    return eng::Lazy<MonsterCarFuelUpgradeMgr>::Get();
}

// A row's car-level requirement is checked against the normal park's best level.
MonsterCarFuelUpgradeMgr::MonsterCarFuelUpgradeMgr()
    : CarFuelUpgradeLadder("Monster_PlayerFuelLv",
                           {[] { return MergeCarUpgradeMgr::Instance().MergedOutCarMaxLv(); },
                            [] { MonsterCarFuelMgr::Instance().UpdateFuel(); }}) {}
