/*
 * Sets up the shared add-car button for the Pass board through callbacks that look up PMPlayMgr
 * when they run, so the button also copes with there being no board.
 */
#include "passmode/PMAddCarBtn.h"

#include "core/PlayerPrefsManager.h"
#include "park/ParksUnlockMgr.h"
#include "passmode/PMPlayMgr.h"

AddCarButtonConfig PMAddCarBtn::PassConfig() {
    AddCarButtonConfig config;
    config.park = AddCarPurchase::NormalPark();
    config.freeSlot = []() -> std::optional<std::string> {
        PMPlayMgr* play = PMPlayMgr::Instance();
        return play ? play->GetReleaseParkId() : std::nullopt;
    };
    config.refreshBoard = [] {
        if (PMPlayMgr* play = PMPlayMgr::Instance()) play->RefleshPark();
    };
    config.timer = []() -> ParkUnlockTimer& { return ParksUnlockMgr::Instance(); };
    config.unlockPanel = "UIUnlockParkTip";
    config.afterPurchase = [] {
        PlayerPrefsManager& prefs = PlayerPrefsManager::Instance();
        // Only an index of 0 or below moves to 1, so later purchases do not set the guide back.
        if (prefs.ExtraGuideIndex() <= 0) prefs.SetExtraGuideIndex(1);
    };
    return config;
}

PMAddCarBtn::PMAddCarBtn() : AddCarUpgrade(PassConfig()) {}

CARLOT_REGISTRATION {
    AddCarUpgrade::Register<PMAddCarBtn>("PMAddCarBtn");
}
