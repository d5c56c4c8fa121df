/*
 * Sets up the shared car market for the normal mode by handing CarMarketStore a save key and a set
 * of callbacks, and stores one guide flag. The callbacks fetch their managers when they are
 * called, so the same store works with whichever board exists at that moment.
 */
#include "park/BuyCarMgr.h"

#include "engine/core/Singleton.h"
#include "engine/data/PlayerPrefs.h"
#include "park/CarsEquipMgr.h"
#include "park/MergeCarUpgradeMgr.h"
#include "park/MergeInfoMgr.h"
#include "passmode/PMPlayMgr.h"
#include "road/PlayManager.h"

BuyCarMgr& BuyCarMgr::Instance() {
    return eng::Lazy<BuyCarMgr>::Get();
}

// Base classes are built before this object's own part, so both helpers are static and use no
// members.
BuyCarMgr::BuyCarMgr() : CarMarketStore(NormalConfig(), NormalHooks()) {}

CarMarketConfig BuyCarMgr::NormalConfig() {
    CarMarketConfig config;
    config.developInfoKey = "BuyCar_DevelopInfoStr";
    return config;
}

CarMarketHooks BuyCarMgr::NormalHooks() {
    CarMarketHooks hooks;
    hooks.store = []() -> ParkStore& { return MergeInfoMgr::Instance(); };
    hooks.mergedOutCarMaxLv = [] { return MergeCarUpgradeMgr::Instance().MergedOutCarMaxLv(); };
    // The main scene's board, else the Pass home screen's; in the Monster scene there is no slot.
    hooks.releaseParkId = []() -> std::optional<std::string> {
        // If a PlayManager exists its answer is final; the Pass board is not tried after it.
        if (PlayManager* play = PlayManager::Instance()) return play->GetReleaseParkId();
        if (PMPlayMgr* pass = PMPlayMgr::Instance()) return pass->GetReleaseParkId();
        return std::nullopt;
    };
    hooks.equippedIdByLv = [](int lv) { return CarsEquipMgr::Instance().GetEquippedIdByLv(lv); };
    // Picks the board in the same order as releaseParkId, so the one that gave the slot is the one
    // refreshed; with neither, nothing happens.
    hooks.refreshBoard = [] {
        if (PlayManager* play = PlayManager::Instance()) {
            play->RefleshPark();
        } else if (PMPlayMgr* pass = PMPlayMgr::Instance()) {
            pass->RefleshPark();
        }
    };
    return hooks;
}

int BuyCarMgr::BuyCarLvReachedGuide() const {
    return eng::PlayerPrefs::GetInt("BuyCar_BuyCarLvReachedGuideShowed", 0);
}
void BuyCarMgr::SetBuyCarLvReachedGuide(int value) {
    eng::PlayerPrefs::SetInt("BuyCar_BuyCarLvReachedGuideShowed", value);
}
