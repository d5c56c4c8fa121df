#pragma once
// Which colour variant is equipped for each car level. Every car the game creates for a level
// takes the equipped id of that level; a level without a choice gives its colour-1 car.
// CarsEquipStore is shared with the Monster twin (its own key and level table).
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/data/Json.h"
#include "park/MergeInfo.h"

struct EquipUnit {
    int CarLv = 0;
    std::string CarId;
    bool Equipped = false;
};
CARLOT_JSON_RECORD(EquipUnit, CarLv, CarId, Equipped)

struct CarsEquipInfo {
    std::vector<EquipUnit> Infos;
};
CARLOT_JSON_RECORD(CarsEquipInfo, Infos)

class CarsEquipStore {
public:
    // key: where the record is saved; table: the level table of the park the cars belong to.
    CarsEquipStore(std::string key, std::function<const MergeInfos&()> table);
    virtual ~CarsEquipStore() = default;

    // Reads the saved record; an empty or unreadable text gives an empty record.
    void LoadConfig();
    // Moves the level's equipped mark to cid (adding an entry when it has none) and saves.
    void EquipCar(const std::string& cid, int clv);
    bool IsCarEquipped(const std::string& cid) const;
    // The equipped id of the level when the table gives it that level; else colour 1 of the level;
    // none when the table has no row for it.
    std::optional<std::string> GetEquippedIdByLv(int lv) const;

    const CarsEquipInfo& EquipInfos() const { return equipInfos_; }

private:
    std::string key_;
    std::function<const MergeInfos&()> table_;
    CarsEquipInfo equipInfos_;
};

class CarsEquipMgr : public CarsEquipStore {
public:
    static CarsEquipMgr& Instance();
    CarsEquipMgr();
};
