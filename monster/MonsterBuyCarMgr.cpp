/*
 * Sets up the shared car market store for the Monster park: one static method gives the save key,
 * the other a set of hooks onto the Monster managers. The hooks look the managers up when called,
 * so making the set creates none of them.
 */
#include "monster/MonsterBuyCarMgr.h"

#include "engine/core/Singleton.h"
#include "monster/MonsterCarsEquipMgr.h"
#include "monster/MonsterMergeCarUpgradeMgr.h"
#include "monster/MonsterMergeInfoMgr.h"
#include "monster/MonsterPlayMgr.h"

MonsterBuyCarMgr& MonsterBuyCarMgr::Instance() {
    return eng::Lazy<MonsterBuyCarMgr>::Get();
}

MonsterBuyCarMgr::MonsterBuyCarMgr() : CarMarketStore(MonsterConfig(), MonsterHooks()) {}

CarMarketConfig MonsterBuyCarMgr::MonsterConfig() {
    CarMarketConfig config;
    // Names the saved timed builds; under another key, builds already saved would not be found.
    config.developInfoKey = "MonsterBuyCar_DevelopInfoStr";
    return config;
}

CarMarketHooks MonsterBuyCarMgr::MonsterHooks() {
    CarMarketHooks hooks;
    hooks.store = []() -> ParkStore& { return MonsterMergeInfoMgr::Instance(); };
    hooks.mergedOutCarMaxLv = [] { return MonsterMergeCarUpgradeMgr::Instance().MergedOutCarMaxLv(); };
    // Only the Monster scene has a Monster board; elsewhere there is no slot.
    hooks.releaseParkId = []() -> std::optional<std::string> {
        MonsterPlayMgr* play = MonsterPlayMgr::Instance();
        return play ? play->GetReleaseParkId() : std::nullopt;
    };
    hooks.equippedIdByLv = [](int lv) { return MonsterCarsEquipMgr::Instance().GetEquippedIdByLv(lv); };
    hooks.refreshBoard = [] {
        // Does nothing without a board to redraw.
        if (MonsterPlayMgr* play = MonsterPlayMgr::Instance()) play->RefleshPark();
    };
    return hooks;
}
