#pragma once
// The add-car progression of a park: what a bought car costs, which level it gets (drawn from
// the current row's rates) and how the add-car level rises after a number of purchases; and the
// park's best level, MergedOutCarMaxLv. The normal mode (MergeCarUpgradeMgr) and the Monster
// mode share it with their own table, keys and top add-car level; the Pass copy has a fixed price
// and no table.
#include <optional>
#include <string>
#include <vector>

#include "engine/data/Json.h"

struct MergeCarUpgradeUnit {
    int Lv_AddCar = 0;
    int Cost = 0;
    int Upgarde_Times = 0;  // purchases to the next add-car level; -1 = the level never advances
    float rate_lv1 = 0, rate_lv2 = 0, rate_lv3 = 0, rate_lv4 = 0, rate_lv5 = 0, rate_lv6 = 0, rate_lv7 = 0,
          rate_lv8 = 0, rate_lv9 = 0, rate_lv10 = 0, rate_lv11 = 0, rate_lv12 = 0, rate_lv13 = 0,
          rate_lv14 = 0, rate_lv15 = 0, rate_lv16 = 0;
    // rate_lv1 .. rate_lv16 in level order, filled by Init after loading.
    std::vector<float> Rates;

    void Init();
    // The level of a bought car, for a uniform draw in [0, 1].
    int GetRandomLv() const;
    // The first level with a rate whose running sum of rates reaches r. A draw beyond the summed
    // rates (rates a little short of 1 in float arithmetic) gives the highest level the row can
    // give, never 0.
    int GetRandomLv(float r) const;
};
CARLOT_JSON_RECORD(MergeCarUpgradeUnit, Lv_AddCar, Cost, Upgarde_Times, rate_lv1, rate_lv2, rate_lv3,
                   rate_lv4, rate_lv5, rate_lv6, rate_lv7, rate_lv8, rate_lv9, rate_lv10, rate_lv11,
                   rate_lv12, rate_lv13, rate_lv14, rate_lv15, rate_lv16)

struct MergeCarUpgrade {
    std::vector<MergeCarUpgradeUnit> Units;
};
CARLOT_JSON_RECORD(MergeCarUpgrade, Units)

struct MergeCarUpgradeConfig {
    std::string tablePath;  // "Data/MergeCarUpgrade"
    std::string keyPrefix;  // "", "Monster_"
    int topAddCarLv = 16;   // the add-car level shown as "Max Lv"
    // Set: no table and no purchase counter; every car costs this and is of level 1.
    std::optional<int> fixedCost;
};

class MergeCarUpgradeStore {
public:
    explicit MergeCarUpgradeStore(MergeCarUpgradeConfig config);
    virtual ~MergeCarUpgradeStore() = default;

    // Start-up: the table, the rates of every row, the current row.
    void LoadConfig();

    int MergeLv() const;
    int CurLvAddedCarTimes() const;
    int AddCarCost() const;
    float UpgradeProgress() const;
    std::string UpgradeText() const;
    bool InMaxLv() const;
    // Counts one purchase and returns the level of the bought car, drawn from the row that was
    // current before the purchase.
    int AddCar();
    int MergedOutCarMaxLv() const;
    // Written by the park store when a car id is owned for the first time.
    void SetMergedOutCarMaxLv(int value);

    const ::MergeCarUpgrade& MergeUpgrade() const { return table_; }
    // The row of the saved add-car level; a level beyond the table reads as the last row. Null
    // only when the table has no rows.
    const MergeCarUpgradeUnit* CurLvUpgradeUnit() const;

private:
    std::string Key(const char* name) const { return config_.keyPrefix + name; }
    void SetMergeLv(int value);
    void SetCurLvAddedCarTimes(int value);
    std::optional<size_t> RowFor(int addCarLv) const;

    MergeCarUpgradeConfig config_;
    ::MergeCarUpgrade table_;
    std::optional<size_t> current_;
};
