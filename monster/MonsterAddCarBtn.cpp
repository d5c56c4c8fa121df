/*
 * Sets up the shared add-car button for the Monster park. MonsterConfig fills a config with names
 * and with callbacks that look up the Monster managers when called, and the constructor hands it
 * to the base class.
 */
#include "monster/MonsterAddCarBtn.h"

#include "monster/MonsterCarsEquipMgr.h"
#include "monster/MonsterMergeCarUpgradeMgr.h"
#include "monster/MonsterMergeInfoMgr.h"
#include "monster/MonsterParksUnlockMgr.h"
#include "monster/MonsterPlayMgr.h"

AddCarButtonConfig MonsterAddCarBtn::MonsterConfig() {
    AddCarButtonConfig config;
    config.park = {[]() -> MergeCarUpgradeStore& { return MonsterMergeCarUpgradeMgr::Instance(); },
                   []() -> ParkStore& { return MonsterMergeInfoMgr::Instance(); },
                   [](int lv) { return MonsterCarsEquipMgr::Instance().GetEquippedIdByLv(lv); }};
    config.freeSlot = []() -> std::optional<std::string> {
        MonsterPlayMgr* play = MonsterPlayMgr::Instance();
        // No play manager and no free slot look the same to the caller: both give an empty result.
        return play ? play->GetReleaseParkId() : std::nullopt;
    };
    config.refreshBoard = [] {
        if (MonsterPlayMgr* play = MonsterPlayMgr::Instance()) play->RefleshPark();
    };
    config.timer = []() -> ParkUnlockTimer& { return MonsterParksUnlockMgr::Instance(); };
    config.iconSize = "H150";
    config.iconFolder = "MonsterCarIcons";
    config.lackCoinsPanel = "UIMonsterLackCoins";
    config.unlockPanel = "UIMonsterUnlockPark";
    config.unlockChannel = "MonsterUnlockPark";
    config.withGuide = false;
    return config;
}

// MonsterConfig is static because it runs before the base class part of this object exists.
MonsterAddCarBtn::MonsterAddCarBtn() : AddCarUpgrade(MonsterConfig()) {}

CARLOT_REGISTRATION {
    AddCarUpgrade::Register<MonsterAddCarBtn>("MonsterAddCarBtn");
}
