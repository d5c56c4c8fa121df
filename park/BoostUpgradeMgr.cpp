/*
 * Keeps the boost level in PlayerPrefs, 1 when nothing is saved, and looks its row up on each
 * question, so a raised level takes effect at once. LoadConfig has to run first: without a row the
 * getters answer 0.
 */
#include "park/BoostUpgradeMgr.h"

#include "engine/core/Singleton.h"
#include "engine/data/PlayerPrefs.h"
#include "park/LevelRows.h"
#include "park/MergeCarUpgradeMgr.h"
#include "park/SavedText.h"

namespace {
const char* const kBoostLvKey = "PlayerBoostLv";
int BoostLevelOf(const BoostUpgradeUnit& row) {
    return row.Lv_Booster;
}
}  // namespace

BoostUpgradeMgr& BoostUpgradeMgr::Instance() {
    return eng::Lazy<BoostUpgradeMgr>::Get();
}

void BoostUpgradeMgr::LoadConfig() {
    SavedText::LoadTable("Data/BoostUpgrade", table_);
}

int BoostUpgradeMgr::PlayerBoostLv() const {
    return eng::PlayerPrefs::GetInt(kBoostLvKey, 1);
}

const BoostUpgradeUnit* BoostUpgradeMgr::CurrentRow() const {
    return RowForLevel(table_.Units, PlayerBoostLv(), BoostLevelOf);
}

float BoostUpgradeMgr::GetBoostTime() const {
    const BoostUpgradeUnit* row = CurrentRow();
    return row ? row->Boost_Time : 0;
}

int BoostUpgradeMgr::GetUpgradeCost() const {
    const BoostUpgradeUnit* row = CurrentRow();
    return row ? row->Cost : 0;
}

int BoostUpgradeMgr::GetMergeLv() const {
    const BoostUpgradeUnit* row = CurrentRow();
    return row ? row->Max_Car_Level : 0;
}

// With no row GetMergeLv is 0, so any merged level from 0 up passes.
bool BoostUpgradeMgr::MergeLvEnable() const {
    return MergeCarUpgradeMgr::Instance().MergedOutCarMaxLv() >= GetMergeLv();
}

bool BoostUpgradeMgr::CanUpgrade() const {
    return HasRowForLevel(table_.Units, PlayerBoostLv() + 1, BoostLevelOf);
}

// Tests for a next row alone; the cost and MergeLvEnable are left to the caller. From level 3 it
// saves 4 if the table has a row for 4.
bool BoostUpgradeMgr::Upgrade() {
    if (!CanUpgrade()) return false;
    eng::PlayerPrefs::SetInt(kBoostLvKey, PlayerBoostLv() + 1);
    return true;
}
