#pragma once
// The fuel-upgrade ladder bought with coins: the saved fuel level picks a row of
// "Data/FuelUpgrade", whose Fuel goes into the fuel total. CarFuelUpgradeLadder is shared with the
// Monster and Pass twins (their own saved level, best-level source and fuel total).
#include <functional>
#include <string>
#include <vector>

#include "engine/data/Json.h"

struct FuelUpgradeUnit {
    int Lv_Fuel = 0;
    int Cost = 0;
    float Add_Fuel = 0;  // not read by the game
    int Car_Lv_Need = 0;
    float Fuel = 0;
};
CARLOT_JSON_RECORD(FuelUpgradeUnit, Lv_Fuel, Cost, Add_Fuel, Car_Lv_Need, Fuel)

struct FuelUpgrdeInfo {
    std::vector<FuelUpgradeUnit> Units;
};
CARLOT_JSON_RECORD(FuelUpgrdeInfo, Units)

struct CarFuelUpgradeHooks {
    std::function<int()> mergedOutCarMaxLv;  // the best car level the requirement is checked against
    std::function<void()> updateFuel;        // the fuel total after an upgrade
};

class CarFuelUpgradeLadder {
public:
    CarFuelUpgradeLadder(std::string levelKey, CarFuelUpgradeHooks hooks);
    virtual ~CarFuelUpgradeLadder() = default;

    void LoadConfig();
    int PlayerFuelLv() const;
    // The current row's values. A saved level beyond the table reads as the last row.
    float GetCarFuel() const;
    int GetUpgradeCost() const;
    int GetMergeLv() const;
    bool MergeLvEnable() const;
    // False at the last row: nothing changes, and the caller, who checks this before paying, pays
    // nothing.
    bool CanUpgrade() const;
    // The next fuel level and the new fuel total; refused (false, no change) at the last row.
    bool Upgrade();

    const FuelUpgrdeInfo& FuelUpgradeInfo() const { return table_; }

private:
    const FuelUpgradeUnit* CurrentRow() const;
    void SetPlayerFuelLv(int value);

    std::string levelKey_;
    CarFuelUpgradeHooks hooks_;
    FuelUpgrdeInfo table_;
};

class CarFuelUpgradeMgr : public CarFuelUpgradeLadder {
public:
    static CarFuelUpgradeMgr& Instance();
    CarFuelUpgradeMgr();
};
