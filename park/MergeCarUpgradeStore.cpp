/*
 * Keeps a park's add-car progression in PlayerPrefs under prefixed keys and maps it to a row of
 * the loaded table. LoadConfig has to run first: it fills the table, the rates and current_, the
 * cached row index that cost, progress and text rely on. AddCar then draws a level, counts the
 * purchase and, once the row's count is reached, raises the saved level and refreshes current_.
 * With a fixed price no table is loaded and current_ stays empty.
 */
#include "park/MergeCarUpgradeStore.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/data/PlayerPrefs.h"
#include "park/EconomyMath.h"
#include "park/LevelRows.h"
#include "park/SavedText.h"

void MergeCarUpgradeUnit::Init() {
    // Index i stands for car level i + 1, which GetRandomLv depends on, so the order must be kept.
    Rates = {rate_lv1, rate_lv2,  rate_lv3,  rate_lv4,  rate_lv5,  rate_lv6,  rate_lv7,  rate_lv8,
             rate_lv9, rate_lv10, rate_lv11, rate_lv12, rate_lv13, rate_lv14, rate_lv15, rate_lv16};
}

int MergeCarUpgradeUnit::GetRandomLv() const {
    return GetRandomLv(eng::Random::value());
}

// With rates 0.5, 0, 0.3 and 0.2, a draw of 0.5 gives level 1; 0.6 passes the first sum, skips
// level 2 and gives level 3 at a sum of 0.8.
int MergeCarUpgradeUnit::GetRandomLv(float r) const {
    float sum = 0;
    int highest = 0;
    for (size_t i = 0; i < Rates.size(); ++i) {
        if (Rates[i] <= 0) continue;  // a draw of exactly 0 must not land on a level the row never gives
        sum += Rates[i];
        highest = static_cast<int>(i) + 1;
        if (r <= sum) return highest;
    }
    // A row without any rate is a broken table; its cars are of level 1.
    return highest > 0 ? highest : 1;
}

MergeCarUpgradeStore::MergeCarUpgradeStore(MergeCarUpgradeConfig config) : config_(std::move(config)) {}

void MergeCarUpgradeStore::LoadConfig() {
    if (config_.fixedCost) return;
    SavedText::LoadTable(config_.tablePath, table_);
    for (MergeCarUpgradeUnit& row : table_.Units)
        row.Init();
    // Has to follow the load, since it searches the rows just read.
    current_ = RowFor(MergeLv());
    // A saved level the table does not hold (an older, longer table) buys from the nearest row.
    auto lvOf = [](const MergeCarUpgradeUnit& r) { return r.Lv_AddCar; };
    if (current_ && !HasRowForLevel(table_.Units, MergeLv(), lvOf))
        eng::Log::Warning("add-car level " + std::to_string(MergeLv()) + " has no row in " + config_.tablePath +
                          "; the add-car button uses level " + std::to_string(table_.Units[*current_].Lv_AddCar));
}

std::optional<size_t> MergeCarUpgradeStore::RowFor(int addCarLv) const {
    const MergeCarUpgradeUnit* row =
        RowForLevel(table_.Units, addCarLv, [](const MergeCarUpgradeUnit& r) { return r.Lv_AddCar; });
    if (!row) return std::nullopt;
    // RowForLevel returns a pointer into table_.Units, so subtracting the start of the vector
    // gives the row's index.
    return static_cast<size_t>(row - table_.Units.data());
}

const MergeCarUpgradeUnit* MergeCarUpgradeStore::CurLvUpgradeUnit() const {
    return current_ ? &table_.Units[*current_] : nullptr;
}

int MergeCarUpgradeStore::AddCarCost() const {
    if (config_.fixedCost) return *config_.fixedCost;
    const MergeCarUpgradeUnit* row = CurLvUpgradeUnit();
    return row ? row->Cost : 0;
}

float MergeCarUpgradeStore::UpgradeProgress() const {
    const MergeCarUpgradeUnit* row = CurLvUpgradeUnit();
    // Also covers the -1 of a row that does not advance; dividing by it would give a negative
    // progress.
    if (!row || row->Upgarde_Times <= 0) return 0;
    return static_cast<float>(CurLvAddedCarTimes()) / static_cast<float>(row->Upgarde_Times);
}

std::string MergeCarUpgradeStore::UpgradeText() const {
    const MergeCarUpgradeUnit* row = CurLvUpgradeUnit();
    // A missing row reads as "Max Lv" as well, although InMaxLv returns false for it.
    if (!row || row->Lv_AddCar == config_.topAddCarLv) return "Max Lv";
    return std::to_string(CurLvAddedCarTimes()) + "/" + std::to_string(row->Upgarde_Times);
}

bool MergeCarUpgradeStore::InMaxLv() const {
    const MergeCarUpgradeUnit* row = CurLvUpgradeUnit();
    return row && row->Lv_AddCar == config_.topAddCarLv;
}

int MergeCarUpgradeStore::AddCar() {
    if (config_.fixedCost) return 1;
    const MergeCarUpgradeUnit* row = CurLvUpgradeUnit();
    const int lv = row ? row->GetRandomLv() : 1;
    const int times = CurLvAddedCarTimes() + 1;
    SetCurLvAddedCarTimes(times);
    // A row marked -1 must leave here: any count is at least -1, so the test below would raise the
    // level on each purchase.
    if (!row || row->Upgarde_Times == -1) return lv;
    // With Upgarde_Times 5 and four purchases saved, this one makes 5: the counter returns to 0
    // and the saved level rises by one.
    if (times >= row->Upgarde_Times) {
        SetCurLvAddedCarTimes(0);
        SetMergeLv(MergeLv() + 1);
        // The cached index follows the level just saved; without this the old row would go on
        // setting cost and rates.
        current_ = RowFor(MergeLv());
    }
    return lv;
}

int MergeCarUpgradeStore::MergeLv() const {
    return EconomyMath::ReadLevel(Key("MergeCarLv"), eng::PlayerPrefs::GetInt(Key("MergeCarLv"), 1));
}
void MergeCarUpgradeStore::SetMergeLv(int value) {
    eng::PlayerPrefs::SetInt(Key("MergeCarLv"), value);
}
int MergeCarUpgradeStore::CurLvAddedCarTimes() const {
    return eng::PlayerPrefs::GetInt(Key("CurLvAddedCarTimes"), 0);
}
void MergeCarUpgradeStore::SetCurLvAddedCarTimes(int value) {
    eng::PlayerPrefs::SetInt(Key("CurLvAddedCarTimes"), value);
}
int MergeCarUpgradeStore::MergedOutCarMaxLv() const {
    return EconomyMath::ReadLevel(Key("MergedOutCarMaxLv"), eng::PlayerPrefs::GetInt(Key("MergedOutCarMaxLv"), 1));
}
void MergeCarUpgradeStore::SetMergedOutCarMaxLv(int value) {
    eng::PlayerPrefs::SetInt(Key("MergedOutCarMaxLv"), value);
}
