/*
 * Builds the park store from two parts: plain settings, and callbacks through which the shared
 * store reaches the other Monster managers. Each callback looks its manager up when it runs, not
 * when the store is constructed. That keeps construction free of cycles, since the equip manager
 * and the unlock timer point back at this store.
 */
#include "monster/MonsterMergeInfoMgr.h"

#include "engine/core/Singleton.h"
#include "monster/MonsterCarFuelMgr.h"
#include "monster/MonsterCarsDisplayMgr.h"
#include "monster/MonsterCarsEquipMgr.h"
#include "monster/MonsterFreeCarPurchaseMgr.h"
#include "monster/MonsterMergeCarUpgradeMgr.h"
#include "monster/MonsterParksUnlockMgr.h"
#include "monster/MonsterPlayMgr.h"
#include "park/NewCarUnlock.h"

MonsterMergeInfoMgr& MonsterMergeInfoMgr::Instance() {
    return eng::Lazy<MonsterMergeInfoMgr>::Get();
}

MonsterMergeInfoMgr::MonsterMergeInfoMgr() : ParkStore(MonsterConfig(), MonsterHooks()) {}

ParkStoreConfig MonsterMergeInfoMgr::MonsterConfig() {
    ParkStoreConfig config;
    config.keyPrefix = "Monster_";
    config.tablePath = "Data/MonsterMergeInfo";
    config.slotCount = 18;
    config.starterCarId = kStarterCarId;
    config.starterCarCount = 6;
    // Colour 4 of a truck stays "coming soon" in the Monster collection.
    config.revealedColors = {2, 3};
    return config;
}

ParkStoreHooks MonsterMergeInfoMgr::MonsterHooks() {
    ParkStoreHooks hooks;
    hooks.equipCar = [](const std::string& id, int lv) { MonsterCarsEquipMgr::Instance().EquipCar(id, lv); };
    hooks.equippedIdByLv = [](int lv) { return MonsterCarsEquipMgr::Instance().GetEquippedIdByLv(lv); };
    hooks.displayCar = [](const std::string& id) { MonsterCarsDisplayMgr::Instance().DisplayCar(id); };
    // The best level is kept by the upgrade manager. Reading and writing both go there, so the
    // store and the add-car progression work from one value.
    hooks.mergedOutCarMaxLv = [] { return MonsterMergeCarUpgradeMgr::Instance().MergedOutCarMaxLv(); };
    hooks.setMergedOutCarMaxLv = [](int lv) {
        MonsterMergeCarUpgradeMgr::Instance().SetMergedOutCarMaxLv(lv);
    };
    hooks.updateFuel = [] { MonsterCarFuelMgr::Instance().UpdateFuel(); };
    hooks.showNewCar = [](const std::string& id, int lv) {
        NewCarUnlock::Instance().ShowMonsterNewCarUnlock(id, lv);
    };
    hooks.refillPurchases = [] { MonsterFreeCarPurchaseMgr::Instance().Reflesh(); };
    // The controller exists only while its scene is loaded. A store change made elsewhere just
    // skips the redraw.
    hooks.refreshBoard = [] {
        if (MonsterPlayMgr* play = MonsterPlayMgr::Instance()) play->RefleshPark();
    };
    hooks.onAllUnlocked = [] { MonsterParksUnlockMgr::Instance().OnAllUnlocked(); };
    return hooks;
}
