#include "passmode/PMBuyCarMgr.h"

#include "engine/core/Singleton.h"
#include "passmode/PMCarsEquipMgr.h"
#include "passmode/PMMergeCarUpgradeMgr.h"
#include "passmode/PMMergeMgr.h"
#include "passmode/PMPlayMgr.h"

PMBuyCarMgr& PMBuyCarMgr::Instance() {
    return eng::Lazy<PMBuyCarMgr>::Get();
}

PMBuyCarMgr::PMBuyCarMgr() : CarMarketStore(PassConfig(), PassHooks()) {}

CarMarketConfig PMBuyCarMgr::PassConfig() {
    CarMarketConfig config;
    config.developInfoKey = "PassModeBuyCar_DevelopInfoStr";
    return config;
}

CarMarketHooks PMBuyCarMgr::PassHooks() {
    CarMarketHooks hooks;
    hooks.store = []() -> ParkStore& { return PMMergeMgr::Instance(); };
    hooks.mergedOutCarMaxLv = [] { return PMMergeCarUpgradeMgr::Instance().MergedOutCarMaxLv(); };
    // Only the Pass scene has a Pass board; elsewhere there is no slot.
    hooks.releaseParkId = []() -> std::optional<std::string> {
        PMPlayMgr* play = PMPlayMgr::Instance();
        return play ? play->GetReleaseParkId() : std::nullopt;
    };
    hooks.equippedIdByLv = [](int lv) { return PMCarsEquipMgr::Instance().GetEquippedIdByLv(lv); };
    hooks.refreshBoard = [] {
        if (PMPlayMgr* play = PMPlayMgr::Instance()) play->RefleshPark();
    };
    // A build finished at once is the first car the ready guide points at.
    hooks.afterSkipNow = [](int lv) {
        PMBuyCarMgr& market = Instance();
        if (market.FReadyCarLv() == -1) market.SetFReadyCarLv(lv);
    };
    return hooks;
}
