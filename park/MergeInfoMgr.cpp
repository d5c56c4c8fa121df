/*
 * Builds the normal mode's park by giving ParkStore a configuration and a set of hooks that tie it
 * to the equipment, display, fuel, market, mission and collection managers. A newly owned car
 * comes back through afterNewCar, which may unlock a slot and then informs the collection and the
 * market hint. Chest prizes and the list of parked levels are read from the store's own state.
 */
#include "park/MergeInfoMgr.h"

#include "core/RemoteConfigMgr.h"
#include "engine/core/Singleton.h"
#include "park/CarCollectionMgr.h"
#include "park/CarFuelMgr.h"
#include "park/CarsDisplayMgr.h"
#include "park/CarsEquipMgr.h"
#include "park/FreeCarPurchaseMgr.h"
#include "park/MergeCarUpgradeMgr.h"
#include "park/NewCarUnlock.h"
#include "park/ParksUnlockMgr.h"
#include "passmode/PMPlayMgr.h"
#include "road/MissionMgr.h"
#include "road/PlayManager.h"

namespace {
// The buy-car hint moves on from "market opened with a free purchase" once a new car is owned.
constexpr int kTipMarketOpened = 5;
// The hint state is moved on only from kTipMarketOpened; other values are left alone.
constexpr int kTipNewCarOwned = 1;
}  // namespace

MergeInfoMgr& MergeInfoMgr::Instance() {
    return eng::Lazy<MergeInfoMgr>::Get();
}

MergeInfoMgr::MergeInfoMgr() : ParkStore(NormalConfig(), NormalHooks(this)) {}

ParkStoreConfig MergeInfoMgr::NormalConfig() {
    ParkStoreConfig config;
    config.keyPrefix = "";
    config.tablePath = "Data/MergeInfo";
    config.slotCount = 33;
    config.starterCarId = "Morva";
    config.starterCarCount = 6;
    config.revealedColors = {2, 3, 4};
    return config;
}

// Runs while the arguments of the ParkStore constructor are prepared, before the object is built,
// so self may be captured here but not used. The hooks look their managers up when called, so
// building this store does not create those managers.
ParkStoreHooks MergeInfoMgr::NormalHooks(MergeInfoMgr* self) {
    ParkStoreHooks hooks;
    hooks.equipCar = [](const std::string& id, int lv) { CarsEquipMgr::Instance().EquipCar(id, lv); };
    hooks.equippedIdByLv = [](int lv) { return CarsEquipMgr::Instance().GetEquippedIdByLv(lv); };
    hooks.displayCar = [](const std::string& id) { CarsDisplayMgr::Instance().DisplayCar(id); };
    hooks.mergedOutCarMaxLv = [] { return MergeCarUpgradeMgr::Instance().MergedOutCarMaxLv(); };
    hooks.setMergedOutCarMaxLv = [](int lv) { MergeCarUpgradeMgr::Instance().SetMergedOutCarMaxLv(lv); };
    hooks.updateFuel = [] { CarFuelMgr::Instance().UpdateFuel(); };
    // Whatever brought the car, the pop-up comes in its merge form.
    hooks.showNewCar = [](const std::string& id, int lv) {
        // The true selects the delayed path of ShowNewCarUnlock, with the input mask up until the
        // panel opens.
        NewCarUnlock::Instance().ShowNewCarUnlock(id, lv, true);
    };
    hooks.refillPurchases = [] { FreeCarPurchaseMgr::Instance().Reflesh(); };
    hooks.afterNewCar = [self](const std::string&, int lv) {
        self->UnlockNewPark(lv);
        CarCollectionMgr::Instance().OnUnlockNewCar(lv);
        FreeCarPurchaseMgr& market = FreeCarPurchaseMgr::Instance();
        if (market.BuyCarTipClicked() == kTipMarketOpened) market.SetBuyCarTipClicked(kTipNewCarOwned);
    };
    hooks.onParkUnlocked = [] { MissionMgr::Instance().UpdateMissionProgress(MissionType::unlockPlace, 1); };
    hooks.refreshBoard = [] {
        // There is no PlayManager outside its scene, and then there is no board to refresh.
        if (PlayManager* play = PlayManager::Instance()) play->RefleshPark();
    };
    hooks.onAllUnlocked = [] { ParksUnlockMgr::Instance().OnAllUnlocked(); };
    return hooks;
}

// Walks levels upwards and colours 2 to 4 within a level, so the lowest missing cars come first.
// If level 1 lacks colours 3 and 4, both places are filled from it and lvs is {1, 1}.
std::array<std::optional<std::string>, 2> MergeInfoMgr::GetCarIdForRandomChest(
    std::array<int, 2>& lvs) const {
    std::array<std::optional<std::string>, 2> ids;
    lvs = {0, 0};
    size_t found = 0;
    const int best = BestLevel();
    for (int level = 1; level <= best && found < ids.size(); ++level) {
        for (int color : {2, 3, 4}) {
            std::string id = GetCarIdByLv(level, color);
            // Skips a colour that has no id at this level as well as a car already owned.
            if (id.empty() || IsCarMergedOut(id)) continue;
            ids[found] = id;
            lvs[found] = level;
            // Leaves the colour loop as soon as both places are filled, because another hit would
            // write past the arrays; the outer condition then ends the level walk.
            if (++found == ids.size()) break;
        }
    }
    return ids;
}

std::vector<int> MergeInfoMgr::ParkingCarsLv() const {
    std::vector<int> levels;
    for (const ParkUnit& unit : ParkUnits().parkUnits)
        levels.push_back(unit.CarLv);
    return levels;
}

void MergeInfoMgr::UnlockNewPark(int carLv) {
    // The threshold itself counts: with a setting of 8, a level 8 car opens a slot and a level 7
    // car does not.
    if (carLv < RemoteConfigMgr::Instance().InitParkingPlace()) return;
    std::optional<std::string> locked;
    // Dereferencing locked below relies on AllParkUnlocked having filled it whenever it returns
    // false.
    if (AllParkUnlocked(locked)) return;
    UnlockPark(*locked);
    // The board in the scene re-reads its slots: the main scene's, else the Pass home screen's.
    if (PlayManager* play = PlayManager::Instance()) {
        play->RefleshPark();
    } else if (PMPlayMgr* pass = PMPlayMgr::Instance()) {
        pass->RefleshPark();
    }
}
