/*
 * Feeds the shared equip store the merge table through a callback, so the table is looked up on
 * request and not while this store is being built.
 */
#include "monster/MonsterCarsEquipMgr.h"

#include "engine/core/Singleton.h"
#include "monster/MonsterMergeInfoMgr.h"

MonsterCarsEquipMgr& MonsterCarsEquipMgr::Instance() {
    return eng::Lazy<MonsterCarsEquipMgr>::Get();
}

MonsterCarsEquipMgr::MonsterCarsEquipMgr()
    : CarsEquipStore("Monster_EachLvEquippedCarId",
                     []() -> const MergeInfos& { return MonsterMergeInfoMgr::Instance().MergeInfos(); }) {}
