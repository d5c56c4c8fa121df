#include "road/AddCarPurchase.h"

#include "core/PlayerCoin.h"
#include "core/PlayerPrefsManager.h"
#include "engine/core/Log.h"
#include "park/CarsEquipMgr.h"
#include "park/MergeCarUpgradeMgr.h"
#include "park/EconomyMath.h"
#include "park/MergeInfoMgr.h"

namespace AddCarPurchase {

const Park& NormalPark() {
    static const Park park{[]() -> MergeCarUpgradeStore& { return MergeCarUpgradeMgr::Instance(); },
                           []() -> ParkStore& { return MergeInfoMgr::Instance(); },
                           [](int lv) { return CarsEquipMgr::Instance().GetEquippedIdByLv(lv); }};
    return park;
}

Check EnableUpgrade(const FreeSlot& freeSlot, const Park& park) {
    std::optional<std::string> slot = freeSlot ? freeSlot() : std::nullopt;
    const int price = park.upgrade().AddCarCost();
    if (slot && PlayerPrefsManager::Instance().PlayerCoin() >= price) return Check::Allowed;
    if (slot) return Check::ShortOfCoins;
    std::optional<std::string> locked;
    return park.store().AllParkUnlocked(locked) ? Check::ParkFull : Check::SlotLocked;
}

bool Buy(const FreeSlot& freeSlot, const Park& park) {
    std::optional<std::string> slot = freeSlot ? freeSlot() : std::nullopt;
    if (!slot) return false;
    PlayerPrefsManager& prefs = PlayerPrefsManager::Instance();
    // The price of the row that is current before the draw.
    prefs.SetPlayerCoin(EconomyMath::Add(prefs.PlayerCoin(), -int64_t{park.upgrade().AddCarCost()}));
    if (PlayerCoin* counter = PlayerCoin::Instance()) counter->UpdateCoin(prefs.PlayerCoin());
    const int carLv = park.upgrade().AddCar();
    std::optional<std::string> carId = park.equippedIdByLv(carLv);
    if (!carId) {
        // A level without a row in the car table cannot be placed; the coins are spent as the
        // table's fault, and the slot stays free.
        eng::Log::Error("add-car level " + std::to_string(carLv) + " has no equipped car");
        return true;
    }
    park.store().AddCar(*carId, carLv, *slot);
    return true;
}

}  // namespace AddCarPurchase
