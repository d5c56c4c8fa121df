/*
 * Ties the shared equip store to a Pass key and fetches the merge table through PMMergeMgr when
 * asked.
 */
#include "passmode/PMCarsEquipMgr.h"

#include "engine/core/Singleton.h"
#include "passmode/PMMergeMgr.h"

PMCarsEquipMgr& PMCarsEquipMgr::Instance() {
    return eng::Lazy<PMCarsEquipMgr>::Get();
}

PMCarsEquipMgr::PMCarsEquipMgr()
    : CarsEquipStore("PassMode_EachLvEquippedCarId",
                     []() -> const MergeInfos& { return PMMergeMgr::Instance().MergeInfos(); }) {}
