#include "road/AddCarPurchase.h"

#include "core/PlayerCoin.h"
#include "core/PlayerPrefsManager.h"
#include "engine/core/Log.h"
#include "park/CarsEquipMgr.h"
#include "park/MergeCarUpgradeMgr.h"
#include "park/MergeInfoMgr.h"

namespace AddCarPurchase {

Check EnableUpgrade(const FreeSlot& freeSlot) {
    std::optional<std::string> slot = freeSlot ? freeSlot() : std::nullopt;
    const int price = MergeCarUpgradeMgr::Instance().AddCarCost();
    if (slot && PlayerPrefsManager::Instance().PlayerCoin() >= price) return Check::Allowed;
    if (slot) return Check::ShortOfCoins;
    std::optional<std::string> locked;
    return MergeInfoMgr::Instance().AllParkUnlocked(locked) ? Check::ParkFull : Check::SlotLocked;
}

bool Buy(const FreeSlot& freeSlot) {
    std::optional<std::string> slot = freeSlot ? freeSlot() : std::nullopt;
    if (!slot) return false;
    PlayerPrefsManager& prefs = PlayerPrefsManager::Instance();
    prefs.SetPlayerCoin(prefs.PlayerCoin() - MergeCarUpgradeMgr::Instance().AddCarCost());
    if (PlayerCoin* counter = PlayerCoin::Instance()) counter->UpdateCoin(prefs.PlayerCoin());
    const int carLv = MergeCarUpgradeMgr::Instance().AddCar();
    std::optional<std::string> carId = CarsEquipMgr::Instance().GetEquippedIdByLv(carLv);
    if (!carId) {
        // A level without a row in the car table cannot be placed; the coins are spent as the
        // table's fault, and the slot stays free.
        eng::Log::Error("add-car level " + std::to_string(carLv) + " has no equipped car");
        return true;
    }
    MergeInfoMgr::Instance().AddCar(*carId, carLv, *slot);
    return true;
}

}  // namespace AddCarPurchase
