#pragma once
// The store of one park and its merge rules: the level table, every slot's record, and the car
// ids the player owns with their levels. The normal park (MergeInfoMgr), the Monster park and
// the dormant Pass copy are this store with their own keys, slot count and starter car
// (ParkStoreConfig) and their own side effects (ParkStoreHooks). Every slot change ends in
// UpdateParkInfo, which saves the park and runs what a first-owned car id brings.
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "park/MergeInfo.h"
#include "park/ParkUnit.h"

// What one park differs in.
struct ParkStoreConfig {
    std::string keyPrefix;  // in front of every saved key: "", "Monster_", "PassMode_"
    std::string tablePath;  // the level table, "Data/MergeInfo"
    int slotCount = 0;      // slots of the first park
    std::string starterCarId;
    int starterCarCount = 6;          // slots 1..n of the first park get the level-1 starter car
    std::vector<int> revealedColors;  // colours of a level shown in the collection once it is owned
};

// What one park does to the rest of the game. An empty hook does nothing.
struct ParkStoreHooks {
    std::function<void(const std::string& carId, int carLv)> equipCar;
    // The equipped id of a level; none when the level has no row.
    std::function<std::optional<std::string>(int carLv)> equippedIdByLv;
    std::function<void(const std::string& carId)> displayCar;
    std::function<int()> mergedOutCarMaxLv;
    std::function<void(int carLv)> setMergedOutCarMaxLv;
    // After the owned lists changed: fuel and reward totals.
    std::function<void()> updateFuel;
    // A car id owned for the first time, in this order after equipping it: the pop-up, then (after
    // the store revealed its colours and set the best level) the purchase chances, then the rest.
    std::function<void(const std::string& carId, int carLv)> showNewCar;
    std::function<void()> refillPurchases;
    std::function<void(const std::string& carId, int carLv)> afterNewCar;
    std::function<void()> onParkUnlocked;  // after UnlockPark saved
    std::function<void()> refreshBoard;    // the scene's board re-reads the store
    std::function<void()> onAllUnlocked;   // the slot-unlock timer has nothing left to open
};

class ParkStore {
public:
    ParkStore(ParkStoreConfig config, ParkStoreHooks hooks);
    virtual ~ParkStore() = default;
    ParkStore(const ParkStore&) = delete;
    ParkStore& operator=(const ParkStore&) = delete;

    // Start-up: the level table, the saved park and the owned lists.
    void LoadConfig();
    // The first park, once: while nothing was built yet, or when the saved park was unreadable.
    void InitFirstPark();
    void InitFirstPark(int carCount);
    // Appends totalCount empty slots numbered from 1, the first unlockCount unlocked, and saves.
    void InitParksInfo(int unlockCount, int totalCount);
    void SaveParkInfomation();

    // Table lookups.
    int MaxLv() const;
    // Colour 1..4 of that level; empty for any other colour or a level without a row.
    std::string GetCarIdByLv(int lv, int colorIndex) const;
    std::optional<std::string> GetBaseCarIDByLv(int lv) const;
    int GetCarlv(const std::string& carId) const;
    std::optional<std::array<std::string, 4>> GetAllCarsIdLv(int lv) const;

    // Owned cars.
    bool IsCarMergedOut(const std::string& carId) const;
    std::vector<int> GetAllMergedCarLvs() const;
    // Records a newly owned id and recomputes the fuel; an id already owned changes nothing.
    void AddMergedOutCar(const std::string& carId, int carLv);

    // Slots.
    // A copy of the slot's record. A parked car whose id is not in the level table is given as the
    // equipped car of its level (the saved record keeps its id), or as no car when its level has
    // no row either, so the board and the road only ever load models the table knows.
    std::optional<ParkUnit> GetParkUnitInfo(const std::string& parkId) const;
    // Whether the slot has a record and it is still locked (what GetParkUnitInfo would say).
    bool IsParkLocked(const std::string& parkId) const;
    // The end point of every slot change: stores pu (a slot id without a record is appended), runs
    // what a first-owned car id brings, saves.
    void UpdateParkInfo(const ParkUnit& pu);
    void AddCar(const std::string& carId, int carLv, const std::string& parkId);
    // True (and no id) when every slot is unlocked; else false and the first locked slot.
    bool AllParkUnlocked(std::optional<std::string>& parkId) const;
    void UnlockPark(const std::string& parkId);
    // More than one slot shows a parked car.
    bool EnableDeleteCar() const;
    void UpdateMergeInfoOnEquip(const std::string& carId, int carLv);
    // Prize of the slot machine: the first colour 2 or 3 not owned, levels 1 up to the best level.
    std::string GetCarIdForRollGift(int& lv) const;
    int UnlockedParkedCount() const;
    void UpdateCarColor(const std::string& carId, int carLv);
    void DeleteCar(const std::string& parkId);
    void UnlockAllParks();

    const ::MergeInfos& MergeInfos() const { return mergeInfos_; }
    const ::ParkUnits& ParkUnits() const { return parkUnits_; }
    const std::vector<std::string>& MergedOutCars() const { return mergedOutCars_; }
    const std::vector<int>& MergedOutLvs() const { return mergedOutLvs_; }

    // The saved texts.
    std::string ParkInfomation() const;
    void SetParkInfomation(const std::string& value);
    std::string MergedOutCarIds() const;
    void SetMergedOutCarIds(const std::string& value);
    std::string MergedOutCarLvs() const;
    void SetMergedOutCarLvs(const std::string& value);
    int InitedFirstCar() const;
    void SetInitedFirstCar(int value);

    const ParkStoreConfig& Config() const { return config_; }
    // The mode wires these once; tests wrap them to watch the order of the side effects.
    ParkStoreHooks& Hooks() { return hooks_; }

protected:
    ParkUnit* FindUnit(const std::string& parkId);
    const ParkUnit* FindUnit(const std::string& parkId) const;
    int BestLevel() const;

private:
    std::string Key(const char* name) const { return config_.keyPrefix + name; }
    // The record as the board and the road see it (see GetParkUnitInfo).
    ParkUnit Shown(const ParkUnit& stored) const;
    void LoadOwnedLevels();
    void RevealColors(int lv);

    ParkStoreConfig config_;
    ParkStoreHooks hooks_;
    ::MergeInfos mergeInfos_;
    ::ParkUnits parkUnits_;
    std::vector<std::string> mergedOutCars_;
    std::vector<int> mergedOutLvs_;
    bool parkUnreadable_ = false;
};
