#pragma once
// The boost-upgrade ladder: the saved boost level picks a row of "Data/BoostUpgrade". Only its
// loading is part of the start-up; the rest follows the fuel ladder's rules.
#include <vector>

#include "engine/data/Json.h"

struct BoostUpgradeUnit {
    int Lv_Booster = 0;
    int Cost = 0;
    float Boost_Time = 0;
    int Max_Car_Level = 0;
};
CARLOT_JSON_RECORD(BoostUpgradeUnit, Lv_Booster, Cost, Boost_Time, Max_Car_Level)

struct BoostUpgradeInfo {
    std::vector<BoostUpgradeUnit> Units;
};
CARLOT_JSON_RECORD(BoostUpgradeInfo, Units)

class BoostUpgradeMgr {
public:
    static BoostUpgradeMgr& Instance();

    void LoadConfig();
    int PlayerBoostLv() const;
    // The current row's values. A saved level beyond the table reads as the last row.
    float GetBoostTime() const;
    int GetUpgradeCost() const;
    int GetMergeLv() const;
    bool MergeLvEnable() const;
    // False at the last row; Upgrade then changes nothing.
    bool CanUpgrade() const;
    bool Upgrade();

    const ::BoostUpgradeInfo& BoostUpgradeInfo() const { return table_; }

private:
    const BoostUpgradeUnit* CurrentRow() const;

    ::BoostUpgradeInfo table_;
};
