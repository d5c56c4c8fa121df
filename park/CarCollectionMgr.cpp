/*
 * Holds the star rating and skin of car levels in memory, with a running sum of all stars, and
 * writes the whole record as JSON to PlayerPrefs after a change. The writing methods reach the
 * record through Record(), which loads it first; the const readers do not load and give defaults
 * until Init has run. A level may have several entries, and lookups and updates use the first.
 */
#include "park/CarCollectionMgr.h"

#include "core/RemoteConfigMgr.h"
#include "engine/core/Singleton.h"
#include "engine/data/PlayerPrefs.h"
#include "park/EconomyMath.h"
#include "park/MergeInfoMgr.h"
#include "park/SavedText.h"

namespace {
const char* const kCollectionKey = "CarsCollectionStr";
}  // namespace

// A unit of another level is ignored without notice.
void CarCollectionUnit::CopyFrom(const CarCollectionUnit& other) {
    if (other.CarLv != CarLv) return;
    UpgradeStars = other.UpgradeStars;
    EquipedSkin = other.EquipedSkin;
}

CarCollectionMgr& CarCollectionMgr::Instance() {
    return eng::Lazy<CarCollectionMgr>::Get();
}

void CarCollectionMgr::Init() {
    if (collection_) return;
    ::CarsCollection record;
    if (SavedText::LoadRecord(kCollectionKey, record) != SavedText::RecordState::Loaded) {
        record = {};
        for (int lv : MergeInfoMgr::Instance().GetAllMergedCarLvs())
            record.Infos.push_back({lv, 0, 1});
    }
    upgradeTotalStars_ = 0;
    for (CarCollectionUnit& unit : record.Infos) {
        // The value returned by Read goes into both the entry and the sum, so the two agree from
        // the start.
        unit.UpgradeStars = EconomyMath::Read("CarsCollectionStr UpgradeStars", unit.UpgradeStars, 0, MaxStars());
        upgradeTotalStars_ = EconomyMath::Add(upgradeTotalStars_, unit.UpgradeStars);
    }
    // Set last, since a filled collection_ is what marks the loading as done.
    collection_ = std::move(record);
}

::CarsCollection& CarCollectionMgr::Record() {
    Init();
    return *collection_;
}

void CarCollectionMgr::OnUnlockNewCar(int clv) {
    // No search for an existing entry is made: a second call for a level adds a second one, which
    // TotalCollection counts. The star sum stays right, as the entry has none.
    Record().Infos.push_back({clv, 0, 1});
    Save();
}

void CarCollectionMgr::UpdateCollectionInfo(const CarCollectionUnit& uinfo) {
    ::CarsCollection& record = Record();
    CarCollectionUnit* entry = nullptr;
    for (CarCollectionUnit& unit : record.Infos) {
        if (unit.CarLv == uinfo.CarLv) {
            entry = &unit;
            break;
        }
    }
    // Stars paid for a level without an entry are kept in a new one.
    if (!entry) entry = &record.Infos.emplace_back(CarCollectionUnit{uinfo.CarLv, 0, 1});
    // The sum moves by the difference, so this must come before the entry's stars are overwritten:
    // from 4 to 6 stars, a sum of 20 becomes 22.
    upgradeTotalStars_ = EconomyMath::Add(upgradeTotalStars_, int64_t{uinfo.UpgradeStars} - entry->UpgradeStars);
    entry->UpgradeStars = uinfo.UpgradeStars;
    entry->EquipedSkin = uinfo.EquipedSkin;
    Save();
}

// The pointer leads into Infos and can dangle once an entry is added, so callers should copy what
// they need at once.
const CarCollectionUnit* CarCollectionMgr::FirstOfLevel(int clv) const {
    if (!collection_) return nullptr;
    for (const CarCollectionUnit& unit : collection_->Infos) {
        if (unit.CarLv == clv) return &unit;
    }
    return nullptr;
}

int CarCollectionMgr::GerUpgradedStars(int clv) const {
    const CarCollectionUnit* unit = FirstOfLevel(clv);
    return unit ? unit->UpgradeStars : 0;
}

CarCollectionUnit CarCollectionMgr::GetInfoByLv(int clv) const {
    const CarCollectionUnit* unit = FirstOfLevel(clv);
    return unit ? *unit : CarCollectionUnit{clv, 0, 1};
}

int CarCollectionMgr::TotalCollection() const {
    return collection_ ? static_cast<int>(collection_->Infos.size()) : 0;
}

float CarCollectionMgr::UpgradeBuffRate() const {
    return RemoteConfigMgr::Instance().cfg_upgrade_buff();
}

float CarCollectionMgr::TotalUpgradeBuffRate() const {
    return UpgradeBuffRate() * static_cast<float>(upgradeTotalStars_);
}

void CarCollectionMgr::Save() {
    // Needs a filled collection_; the callers ensure this by going through Record() first.
    eng::PlayerPrefs::SetString(kCollectionKey, eng::ToJsonText(*collection_));
}
