/*
 * Configures the shared park store in two halves: PassConfig supplies the data settings and
 * PassHooks the side effects. Each hook looks up its manager inside the lambda, so building this
 * store does not construct the other managers, and they may refer back to it without a start-up
 * cycle.
 */
#include "passmode/PMMergeMgr.h"

#include "engine/core/Singleton.h"
#include "park/NewCarUnlock.h"
#include "passmode/PMCarFuelMgr.h"
#include "passmode/PMCarsDisplayMgr.h"
#include "passmode/PMCarsEquipMgr.h"
#include "passmode/PMFreeCarPurchaseMgr.h"
#include "passmode/PMMergeCarUpgradeMgr.h"
#include "passmode/PMParksUnlockMgr.h"
#include "passmode/PMPlayMgr.h"

PMMergeMgr& PMMergeMgr::Instance() {
    return eng::Lazy<PMMergeMgr>::Get();
}

// Both builders are static because they run before the base class has been constructed.
PMMergeMgr::PMMergeMgr() : ParkStore(PassConfig(), PassHooks()) {}

ParkStoreConfig PMMergeMgr::PassConfig() {
    ParkStoreConfig config;
    config.keyPrefix = "PassMode_";
    config.tablePath = "Data/MergeInfo";
    config.slotCount = 18;
    config.starterCarId = kStarterCarId;
    config.starterCarCount = 6;
    config.revealedColors = {2, 3};
    return config;
}

ParkStoreHooks PMMergeMgr::PassHooks() {
    ParkStoreHooks hooks;
    hooks.equipCar = [](const std::string& id, int lv) { PMCarsEquipMgr::Instance().EquipCar(id, lv); };
    hooks.equippedIdByLv = [](int lv) { return PMCarsEquipMgr::Instance().GetEquippedIdByLv(lv); };
    hooks.displayCar = [](const std::string& id) { PMCarsDisplayMgr::Instance().DisplayCar(id); };
    hooks.mergedOutCarMaxLv = [] { return PMMergeCarUpgradeMgr::Instance().MergedOutCarMaxLv(); };
    hooks.setMergedOutCarMaxLv = [](int lv) { PMMergeCarUpgradeMgr::Instance().SetMergedOutCarMaxLv(lv); };
    hooks.updateFuel = [] { PMCarFuelMgr::Instance().UpdateFuel(); };
    hooks.showNewCar = [](const std::string& id, int lv) {
        NewCarUnlock::Instance().ShowNewCarUnlock(id, lv, false);
    };
    hooks.refillPurchases = [] { PMFreeCarPurchaseMgr::Instance().Reflesh(); };
    // The play manager is looked up at each call and may be absent, in which case there is no
    // board to redraw and the request is dropped.
    hooks.refreshBoard = [] {
        if (PMPlayMgr* play = PMPlayMgr::Instance()) play->RefleshPark();
    };
    hooks.onAllUnlocked = [] { PMParksUnlockMgr::Instance().OnAllUnlocked(); };
    return hooks;
}
