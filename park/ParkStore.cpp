/*
 * Holds a mode's park slots and owned cars in memory and mirrors them to PlayerPrefs. LoadConfig
 * comes first, as lookups need its level table; InitFirstPark then builds a park that is new or
 * could not be read. A car placed on a slot passes through UpdateParkInfo, which records a
 * first-time car and tells the rest of the game through hooks. GetParkUnitInfo hands out copies in
 * which a car unknown to the table is replaced or left out. mergedOutCars_ and mergedOutLvs_ run
 * in parallel: the same index is one car and its level.
 */
#include "park/ParkStore.h"

#include <utility>

#include "core/RemoteConfigMgr.h"
#include "engine/core/Log.h"
#include "engine/data/PlayerPrefs.h"
#include "park/SavedText.h"

namespace {

// Calling an empty std::function throws, so a hook the mode left unset is skipped here.
template <class Hook, class... Args>
void Call(const Hook& hook, Args&&... args) {
    if (hook) hook(std::forward<Args>(args)...);
}

std::string JoinLevels(const std::vector<int>& levels) {
    std::string text;
    for (int lv : levels)
        text = SavedText::Append(text, std::to_string(lv));
    return text;
}

}  // namespace

ParkStore::ParkStore(ParkStoreConfig config, ParkStoreHooks hooks)
    : config_(std::move(config)), hooks_(std::move(hooks)) {}

// The table is loaded before the owned cars because LoadOwnedLevels looks up lost levels in it.
void ParkStore::LoadConfig() {
    SavedText::LoadTable(config_.tablePath, mergeInfos_);

    parkUnits_ = {};
    // A park is only ever saved with at least one slot, so an empty list is as unreadable as bad JSON.
    auto hasSlots = [](const ::ParkUnits& park) { return !park.parkUnits.empty(); };
    parkUnreadable_ = SavedText::LoadRecord<::ParkUnits>(Key("ParkInfomation"), parkUnits_, hasSlots) ==
                      SavedText::RecordState::Damaged;

    mergedOutCars_ = SavedText::Split(MergedOutCarIds());
    LoadOwnedLevels();
}

// The levels are written right after the ids, so they can fall one short after a killed process,
// and a piece that is not a number cannot be used. Either way the level of an id comes back from
// the table (-1 for an id the table does not know), and the repaired list is written back.
void ParkStore::LoadOwnedLevels() {
    mergedOutLvs_.clear();
    const std::string text = MergedOutCarLvs();
    const std::vector<std::string> pieces = SavedText::Split(text);
    bool repaired = pieces.size() != mergedOutCars_.size();
    // Walks the ids, not the levels: with three ids and levels 1 and 2, the third level comes from
    // the table. Surplus levels are dropped, and the differing sizes force the list to be written
    // back.
    for (size_t i = 0; i < mergedOutCars_.size(); ++i) {
        std::optional<int> lv;
        if (i < pieces.size()) lv = SavedText::ParseInt(pieces[i]);
        if (!lv) {
            repaired = true;
            lv = mergeInfos_.GetCarlv(mergedOutCars_[i]);
        }
        mergedOutLvs_.push_back(*lv);
    }
    if (!repaired) return;
    if (text.empty()) {
        eng::Log::Warning("Saved \"" + Key("MergedOutCarLvs") +
                          "\" is missing; the levels are taken from the table");
    } else {
        // The raw text is handed over before the repaired list overwrites it below.
        SavedText::KeepDamaged(Key("MergedOutCarLvs"), text);
    }
    SetMergedOutCarLvs(JoinLevels(mergedOutLvs_));
}

void ParkStore::InitFirstPark() {
    InitFirstPark(config_.starterCarCount);
}

void ParkStore::InitFirstPark(int carCount) {
    // An unreadable saved park would leave a park without slots for good; it is built again like a
    // first park, and the cars the player owns stay owned.
    const bool rebuild = parkUnreadable_ && parkUnits_.parkUnits.empty();
    if (InitedFirstCar() != 0 && !rebuild) return;
    parkUnreadable_ = false;

    InitParksInfo(RemoteConfigMgr::Instance().InitParkingPlace(), config_.slotCount);
    // Fills the records in place, lowest slots first, and stops at the last slot if carCount is
    // larger. The save at the end of the method stores them all.
    for (int i = 0; i < carCount && i < static_cast<int>(parkUnits_.parkUnits.size()); ++i) {
        ParkUnit& unit = parkUnits_.parkUnits[i];
        unit.CarId = config_.starterCarId;
        unit.CarLv = 1;
        unit.ParkedCar = true;
    }
    // On a first run nothing is owned yet; the first park neither recomputes the fuel nor shows
    // the new-car pop-up.
    if (!IsCarMergedOut(config_.starterCarId)) {
        mergedOutCars_.push_back(config_.starterCarId);
        mergedOutLvs_.push_back(1);
        SetMergedOutCarIds(SavedText::Append(MergedOutCarIds(), config_.starterCarId));
        SetMergedOutCarLvs(SavedText::Append(MergedOutCarLvs(), "1"));
        Call(hooks_.equipCar, config_.starterCarId, 1);
        Call(hooks_.displayCar, config_.starterCarId);
        RevealColors(1);
    }
    SetInitedFirstCar(1);
    SaveParkInfomation();
}

// Ids count from 1, and FindUnit matches them as text. With unlockCount 4 and totalCount 12,
// Park_1 to Park_4 start open and Park_5 to Park_12 locked.
void ParkStore::InitParksInfo(int unlockCount, int totalCount) {
    for (int i = 1; i <= totalCount; ++i) {
        ParkUnit unit;
        unit.ParkId = "Park_" + std::to_string(i);
        unit.Unlocked = i <= unlockCount;
        parkUnits_.parkUnits.push_back(unit);
    }
    SaveParkInfomation();
}

void ParkStore::SaveParkInfomation() {
    // LoadConfig treats a park without slots as damaged, so an empty one is not written over the
    // stored text.
    if (parkUnits_.parkUnits.empty()) return;
    SetParkInfomation(eng::ToJsonText(parkUnits_));
}

// The row count serves as the top level, which relies on the table having one row per level,
// starting at 1.
int ParkStore::MaxLv() const {
    return static_cast<int>(mergeInfos_.mergeInfos.size());
}

// Colours count from 1 to 4, so colour 3 reads Colors()[2]. An index out of range or a level
// without a row gives an empty id, which callers test for.
std::string ParkStore::GetCarIdByLv(int lv, int colorIndex) const {
    if (colorIndex < 1 || colorIndex > 4) return "";
    const MergeInfo* row = mergeInfos_.RowByLv(lv);
    if (!row) return "";
    return row->Colors()[colorIndex - 1];
}

std::optional<std::string> ParkStore::GetBaseCarIDByLv(int lv) const {
    return mergeInfos_.GetBaseCarIDByLv(lv);
}

int ParkStore::GetCarlv(const std::string& carId) const {
    return mergeInfos_.GetCarlv(carId);
}

std::optional<std::array<std::string, 4>> ParkStore::GetAllCarsIdLv(int lv) const {
    return mergeInfos_.GetAllCarsIdByLv(lv);
}

bool ParkStore::IsCarMergedOut(const std::string& carId) const {
    for (const std::string& id : mergedOutCars_) {
        if (id == carId) return true;
    }
    return false;
}

std::vector<int> ParkStore::GetAllMergedCarLvs() const {
    return mergedOutLvs_;
}

// An empty or already owned id changes nothing, so updateFuel runs just for a new car. Lists and
// saved texts are extended together to keep ids and levels aligned.
void ParkStore::AddMergedOutCar(const std::string& carId, int carLv) {
    if (carId.empty() || IsCarMergedOut(carId)) return;
    mergedOutCars_.push_back(carId);
    SetMergedOutCarIds(SavedText::Append(MergedOutCarIds(), carId));
    mergedOutLvs_.push_back(carLv);
    SetMergedOutCarLvs(SavedText::Append(MergedOutCarLvs(), std::to_string(carLv)));
    Call(hooks_.updateFuel);
}

std::optional<ParkUnit> ParkStore::GetParkUnitInfo(const std::string& parkId) const {
    const ParkUnit* stored = FindUnit(parkId);
    if (!stored) return std::nullopt;
    return Shown(*stored);
}

// An unknown id counts as not locked.
bool ParkStore::IsParkLocked(const std::string& parkId) const {
    const ParkUnit* stored = FindUnit(parkId);
    return stored && !stored->Unlocked;
}

// Works on a clone, so the stored record keeps its id. If a level 5 record has an id the table
// does not know, the equipped car of level 5 stands in, provided the table also puts that car at
// level 5. Otherwise the slot is shown as empty, with level -1.
ParkUnit ParkStore::Shown(const ParkUnit& stored) const {
    ParkUnit unit = stored.Clone();
    if (!unit.ParkedCar || mergeInfos_.GetCarlv(unit.CarId) != -1) return unit;

    std::optional<std::string> shown;
    if (hooks_.equippedIdByLv) shown = hooks_.equippedIdByLv(unit.CarLv);
    if (shown && mergeInfos_.GetCarlv(*shown) == unit.CarLv) {
        unit.CarId = *shown;
    } else {
        unit.CarId.clear();
        unit.CarLv = -1;
        unit.ParkedCar = false;
    }
    return unit;
}

void ParkStore::UpdateParkInfo(const ParkUnit& pu) {
    ParkUnit* stored = FindUnit(pu.ParkId);
    // A slot id not yet in the park gets a new record at the end. That can move the vector's
    // storage, so pointers from FindUnit must not be kept across this call.
    if (!stored) stored = &parkUnits_.parkUnits.emplace_back();
    stored->Copy(pu);

    // The hooks may change other slots, so work from the caller's values, not the stored record.
    const std::string carId = pu.CarId;
    const int carLv = pu.CarLv;
    if (!carId.empty()) {
        Call(hooks_.displayCar, carId);
        if (!IsCarMergedOut(carId)) {
            // The car becomes owned before the other hooks run, so they already see it as owned,
            // and a nested update with the same car does not announce it twice.
            AddMergedOutCar(carId, carLv);
            Call(hooks_.equipCar, carId, carLv);
            Call(hooks_.showNewCar, carId, carLv);
            RevealColors(carLv);
            // The level of this car, even when it is below the best level so far.
            Call(hooks_.setMergedOutCarMaxLv, carLv);
            Call(hooks_.refillPurchases);
            Call(hooks_.afterNewCar, carId, carLv);
        }
    }
    // Saving after the hooks also stores what they changed in other slots.
    SaveParkInfomation();
}

void ParkStore::RevealColors(int lv) {
    for (int color : config_.revealedColors) {
        std::string id = GetCarIdByLv(lv, color);
        if (!id.empty()) Call(hooks_.displayCar, id);
    }
}

// Replaces whatever the slot held and opens the slot if it was locked.
void ParkStore::AddCar(const std::string& carId, int carLv, const std::string& parkId) {
    ParkUnit unit;
    unit.ParkId = parkId;
    unit.CarId = carId;
    unit.CarLv = carLv;
    unit.ParkedCar = true;
    unit.Unlocked = true;
    UpdateParkInfo(unit);
}

// On false, parkId is the first locked slot in list order; on true it is empty. A park without
// slots gives true.
bool ParkStore::AllParkUnlocked(std::optional<std::string>& parkId) const {
    parkId.reset();
    for (const ParkUnit& unit : parkUnits_.parkUnits) {
        if (!unit.Unlocked) {
            parkId = unit.ParkId;
            return false;
        }
    }
    return true;
}

void ParkStore::UnlockPark(const std::string& parkId) {
    if (ParkUnit* unit = FindUnit(parkId)) unit->Unlocked = true;
    SaveParkInfomation();
    Call(hooks_.onParkUnlocked);
}

bool ParkStore::EnableDeleteCar() const {
    // Counted as the board shows the slots, so a car that cannot be shown never keeps the last
    // shown one from being sold.
    int parked = 0;
    for (const ParkUnit& unit : parkUnits_.parkUnits)
        parked += Shown(unit).ParkedCar ? 1 : 0;
    // Two shown cars allow a sale. One shown car beside two that cannot be shown counts as 1 and
    // must stay.
    return parked > 1;
}

// Gives parked cars of this level the newly equipped id; their level and slot stay the same.
void ParkStore::UpdateMergeInfoOnEquip(const std::string& carId, int carLv) {
    for (ParkUnit& unit : parkUnits_.parkUnits) {
        if (unit.ParkedCar && unit.CarLv == carLv) unit.CarId = carId;
    }
    SaveParkInfomation();
}

// Searches from level 1 up to the best level, colour 2 before colour 3, for a car not yet owned.
// If level 1 is complete and colour 2 of level 2 is owned, the answer is colour 3 of level 2 with
// lv set to 2. When nothing is left, the id is empty and lv is -1.
std::string ParkStore::GetCarIdForRollGift(int& lv) const {
    lv = -1;
    const int best = BestLevel();
    for (int level = 1; level <= best; ++level) {
        for (int color : {2, 3}) {
            std::string id = GetCarIdByLv(level, color);
            if (id.empty() || IsCarMergedOut(id)) continue;
            lv = level;
            return id;
        }
    }
    return "";
}

// Counts the unlocked slots, whether or not a car stands on them.
int ParkStore::UnlockedParkedCount() const {
    int unlocked = 0;
    for (const ParkUnit& unit : parkUnits_.parkUnits)
        unlocked += unit.Unlocked ? 1 : 0;
    return unlocked;
}

// Unlike UpdateMergeInfoOnEquip, this matches on the level alone without asking for a parked car.
// Slots emptied by DeleteCar have level -1, so a real level passes them by.
void ParkStore::UpdateCarColor(const std::string& carId, int carLv) {
    for (ParkUnit& unit : parkUnits_.parkUnits) {
        if (unit.CarLv == carLv) unit.CarId = carId;
    }
    SaveParkInfomation();
}

// Clears the flag, level and id together, so later searches by level do not find the slot.
// Unlocked stays as it was.
void ParkStore::DeleteCar(const std::string& parkId) {
    ParkUnit* unit = FindUnit(parkId);
    if (unit && unit->ParkedCar) {
        unit->ParkedCar = false;
        unit->CarLv = -1;
        unit->CarId.clear();
    }
    SaveParkInfomation();
}

void ParkStore::UnlockAllParks() {
    for (ParkUnit& unit : parkUnits_.parkUnits)
        unit.Unlocked = true;
    // The board is refreshed after the flags are set, so slots that read their records again find
    // them unlocked.
    Call(hooks_.refreshBoard);
    SaveParkInfomation();
    Call(hooks_.onAllUnlocked);
}

// Points into the park's vector, so changes through it reach the stored record, but only a save
// writes them to PlayerPrefs.
ParkUnit* ParkStore::FindUnit(const std::string& parkId) {
    for (ParkUnit& unit : parkUnits_.parkUnits) {
        if (unit.ParkId == parkId) return &unit;
    }
    return nullptr;
}

const ParkUnit* ParkStore::FindUnit(const std::string& parkId) const {
    for (const ParkUnit& unit : parkUnits_.parkUnits) {
        if (unit.ParkId == parkId) return &unit;
    }
    return nullptr;
}

// Without a hook the best level is 1, so the gift search still covers the first level.
int ParkStore::BestLevel() const {
    return hooks_.mergedOutCarMaxLv ? hooks_.mergedOutCarMaxLv() : 1;
}

std::string ParkStore::ParkInfomation() const {
    return eng::PlayerPrefs::GetString(Key("ParkInfomation"), "");
}
void ParkStore::SetParkInfomation(const std::string& value) {
    eng::PlayerPrefs::SetString(Key("ParkInfomation"), value);
}
// Reads PlayerPrefs at each call, so an append extends the saved text and not a text rebuilt from
// the list.
std::string ParkStore::MergedOutCarIds() const {
    return eng::PlayerPrefs::GetString(Key("MergedOutCarIds"), "");
}
void ParkStore::SetMergedOutCarIds(const std::string& value) {
    eng::PlayerPrefs::SetString(Key("MergedOutCarIds"), value);
}
std::string ParkStore::MergedOutCarLvs() const {
    return eng::PlayerPrefs::GetString(Key("MergedOutCarLvs"), "");
}
void ParkStore::SetMergedOutCarLvs(const std::string& value) {
    eng::PlayerPrefs::SetString(Key("MergedOutCarLvs"), value);
}
// The default 0 marks a player without a first park, which lets InitFirstPark go ahead.
int ParkStore::InitedFirstCar() const {
    return eng::PlayerPrefs::GetInt(Key("InitedFirstCar"), 0);
}
void ParkStore::SetInitedFirstCar(int value) {
    eng::PlayerPrefs::SetInt(Key("InitedFirstCar"), value);
}
