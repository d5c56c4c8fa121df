/*
 * Maps the fuel level saved in PlayerPrefs to a row of the fuel table and raises it one step per
 * upgrade. LoadConfig has to fill the table before the row values mean anything. Upgrade neither
 * takes the cost nor checks MergeLvEnable, so both are up to the caller.
 */
#include "park/CarFuelUpgradeMgr.h"

#include <utility>

#include "engine/core/Singleton.h"
#include "engine/data/PlayerPrefs.h"
#include "park/CarFuelMgr.h"
#include "park/LevelRows.h"
#include "park/MergeCarUpgradeMgr.h"
#include "park/SavedText.h"

namespace {
int FuelLevelOf(const FuelUpgradeUnit& row) {
    return row.Lv_Fuel;
}
}  // namespace

CarFuelUpgradeLadder::CarFuelUpgradeLadder(std::string levelKey, CarFuelUpgradeHooks hooks)
    : levelKey_(std::move(levelKey)), hooks_(std::move(hooks)) {}

void CarFuelUpgradeLadder::LoadConfig() {
    SavedText::LoadTable("Data/FuelUpgrade", table_);
}

int CarFuelUpgradeLadder::PlayerFuelLv() const {
    // A player without a saved level starts at 1.
    return eng::PlayerPrefs::GetInt(levelKey_, 1);
}

void CarFuelUpgradeLadder::SetPlayerFuelLv(int value) {
    eng::PlayerPrefs::SetInt(levelKey_, value);
}

const FuelUpgradeUnit* CarFuelUpgradeLadder::CurrentRow() const {
    return RowForLevel(table_.Units, PlayerFuelLv(), FuelLevelOf);
}

float CarFuelUpgradeLadder::GetCarFuel() const {
    const FuelUpgradeUnit* row = CurrentRow();
    return row ? row->Fuel : 0;
}

int CarFuelUpgradeLadder::GetUpgradeCost() const {
    const FuelUpgradeUnit* row = CurrentRow();
    return row ? row->Cost : 0;
}

int CarFuelUpgradeLadder::GetMergeLv() const {
    const FuelUpgradeUnit* row = CurrentRow();
    return row ? row->Car_Lv_Need : 0;
}

// Without a hook the best level counts as 1. When no row is found the need is 0, so such a level
// passes.
bool CarFuelUpgradeLadder::MergeLvEnable() const {
    const int best = hooks_.mergedOutCarMaxLv ? hooks_.mergedOutCarMaxLv() : 1;
    return best >= GetMergeLv();
}

bool CarFuelUpgradeLadder::CanUpgrade() const {
    return HasRowForLevel(table_.Units, PlayerFuelLv() + 1, FuelLevelOf);
}

bool CarFuelUpgradeLadder::Upgrade() {
    if (!CanUpgrade()) return false;
    // The level is saved before the hook runs, because the fuel total reads this ladder's current
    // row through it.
    SetPlayerFuelLv(PlayerFuelLv() + 1);
    if (hooks_.updateFuel) hooks_.updateFuel();
    return true;
}

CarFuelUpgradeMgr& CarFuelUpgradeMgr::Instance() {
    return eng::Lazy<CarFuelUpgradeMgr>::Get();
}

// The managers are looked up when a hook runs, not here; CarFuelMgr's total reads back from this
// object, so neither constructor needs the other.
CarFuelUpgradeMgr::CarFuelUpgradeMgr()
    : CarFuelUpgradeLadder("PlayerFuelLv", {[] { return MergeCarUpgradeMgr::Instance().MergedOutCarMaxLv(); },
                                            [] { CarFuelMgr::Instance().UpdateFuel(); }}) {}
