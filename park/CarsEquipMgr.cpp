/*
 * Remembers one marked entry per car level and turns it into the id to use for that level.
 * EquipCar moves the mark and saves the whole record at once. GetEquippedIdByLv trusts a mark only
 * after checking it against the level table, and otherwise gives the table's base car.
 */
#include "park/CarsEquipMgr.h"

#include <utility>

#include "engine/core/Singleton.h"
#include "engine/data/PlayerPrefs.h"
#include "park/MergeInfoMgr.h"
#include "park/SavedText.h"

CarsEquipStore::CarsEquipStore(std::string key, std::function<const MergeInfos&()> table)
    : key_(std::move(key)), table_(std::move(table)) {}

void CarsEquipStore::LoadConfig() {
    equipInfos_ = {};
    SavedText::LoadRecord(key_, equipInfos_);
}

void CarsEquipStore::EquipCar(const std::string& cid, int clv) {
    // Clearing the whole level first means the mark set below is its only one.
    for (EquipUnit& unit : equipInfos_.Infos) {
        if (unit.CarLv == clv) unit.Equipped = false;
    }
    bool found = false;
    for (EquipUnit& unit : equipInfos_.Infos) {
        if (unit.CarId == cid) {
            unit.Equipped = true;
            found = true;
            break;
        }
    }
    if (!found) equipInfos_.Infos.push_back({clv, cid, true});
    eng::PlayerPrefs::SetString(key_, eng::ToJsonText(equipInfos_));
}

bool CarsEquipStore::IsCarEquipped(const std::string& cid) const {
    for (const EquipUnit& unit : equipInfos_.Infos) {
        if (unit.CarId == cid) return unit.Equipped;
    }
    return false;
}

std::optional<std::string> CarsEquipStore::GetEquippedIdByLv(int lv) const {
    const MergeInfos& table = table_();
    for (const EquipUnit& unit : equipInfos_.Infos) {
        if (unit.CarLv != lv || !unit.Equipped) continue;
        // A saved id the table does not know, or knows at another level, never becomes a model.
        if (table.GetCarlv(unit.CarId) == lv) return unit.CarId;
        // Only the first marked entry of a level is examined; if the table disagrees with it, the
        // base car is used.
        break;
    }
    return table.GetBaseCarIDByLv(lv);
}

CarsEquipMgr& CarsEquipMgr::Instance() {
    return eng::Lazy<CarsEquipMgr>::Get();
}

// The table is passed as a function, so MergeInfoMgr is asked at each lookup rather than during
// construction.
CarsEquipMgr::CarsEquipMgr()
    : CarsEquipStore("EachLvEquippedCarId",
                     []() -> const MergeInfos& { return MergeInfoMgr::Instance().MergeInfos(); }) {}
