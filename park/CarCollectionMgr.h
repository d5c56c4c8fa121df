#pragma once
// The car collection: a star rating of 0 to 10 per owned car level, bought with keys, and the
// colour shown per level. Stars toughen a level's cars on the road; all stars together raise the
// parked-car income and the offline cap.
#include <optional>
#include <vector>

#include "engine/data/Json.h"

struct CarCollectionUnit {
    int CarLv = 0;
    int UpgradeStars = 0;
    int EquipedSkin = 1;  // colour index 1..4

    CarCollectionUnit Clone() const { return *this; }
    // Takes the stars and colour of a unit of the same level.
    void CopyFrom(const CarCollectionUnit& other);
};
CARLOT_JSON_RECORD(CarCollectionUnit, CarLv, UpgradeStars, EquipedSkin)

struct CarsCollection {
    std::vector<CarCollectionUnit> Infos;
};
CARLOT_JSON_RECORD(CarsCollection, Infos)

class CarCollectionMgr {
public:
    static CarCollectionMgr& Instance();

    // Loads the saved record, or builds one entry per owned car id (not saved) when there is none
    // or it cannot be read, and sums the stars. Runs once; the other operations run it first when
    // the start-up has not yet.
    void Init();
    // A first-owned car level: a new entry with no stars, saved.
    void OnUnlockNewCar(int clv);
    // Writes stars and colour into the level's first entry (a level without one gets one), keeps
    // the star total in step and saves.
    void UpdateCollectionInfo(const CarCollectionUnit& uinfo);
    int GerUpgradedStars(int clv) const;
    // A copy of the level's first entry; a level without one reads as a new entry.
    CarCollectionUnit GetInfoByLv(int clv) const;
    int TotalCollection() const;
    int UpgradeTotalStars() const { return upgradeTotalStars_; }
    // "cfg_upgrade_buff": the bonus of one star.
    float UpgradeBuffRate() const;
    float TotalUpgradeBuffRate() const;

    int MaxStars() const { return 10; }
    int Skin2UnlockStars() const { return 3; }
    int Skin3UnlockStars() const { return 6; }
    int Skin4UnlockStars() const { return 10; }
    int UpgradeKeyCount() const { return 3; }

    // None until Init.
    const std::optional<::CarsCollection>& CarsCollection() const { return collection_; }

private:
    ::CarsCollection& Record();
    const CarCollectionUnit* FirstOfLevel(int clv) const;
    void Save();

    std::optional<::CarsCollection> collection_;
    int upgradeTotalStars_ = 0;
};
