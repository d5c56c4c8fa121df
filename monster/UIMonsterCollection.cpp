/*
 * Fits the shared collection grid to the Monster park. The policy made here joins the settings to
 * the Monster stores for levels, equipped trucks and shown trucks, and its remaining hooks send
 * messages or open the home panel. The cell, the grid and the panel reach it through the same
 * accessor.
 */
#include "monster/UIMonsterCollection.h"

#include "core/CarsIconMgr.h"
#include "core/UIManager.h"
#include "monster/MonsterCarsDisplayMgr.h"
#include "monster/MonsterCarsEquipMgr.h"
#include "monster/MonsterMergeInfoMgr.h"
#include "park/LazyPolicy.h"

namespace {

CollectionPolicy MakeMonsterPolicy() {
    CollectionPolicy policy;
    policy.config = {"MonsterCarUnlockUnit", 15,   1,     "H400", "H400",
                     "MonsterCarIcons",      8000, false, true,   "PlayerCoin"};
    CollectionHooks& hooks = policy.hooks;
    hooks.store = []() -> ParkStore& { return MonsterMergeInfoMgr::Instance(); };
    hooks.equip = []() -> CarsEquipStore& { return MonsterCarsEquipMgr::Instance(); };
    hooks.display = []() -> CarsDisplayStore& { return MonsterCarsDisplayMgr::Instance(); };
    hooks.shadow = [](int lv) { return CarsIconMgr::Instance().GetMonsterCarShadow(lv); };
    hooks.announceEquip = [](int lv) {
        MessageMgr::SendMessage("MonsterEquipReflesh", MessageKeyValue("CarLv", lv));
    };
    // The home panel selects its merge tab again whichever way the collection went.
    hooks.onHidden = [] {
        // UIMonsterPlay compares both the key and the value, so the two texts must stay in step
        // with its handler. The value is built as a std::string because the handler reads it with
        // that type. The handler ignores the message while its own panel is inactive.
        MessageMgr::SendMessage(UITagType::UIMonsterPlay,
                                MessageKeyValue("UIMonsterCollection", std::string("Hide")));
    };
    hooks.onClose = [] { UIManager::ShowUI(UITagType::UIMonsterPlay); };
    return policy;
}

}  // namespace

CollectionPolicy& MonsterCollection() {
    return LazyPolicy<CollectionPolicy, &MakeMonsterPolicy>();
}

MonsterCarUnlockUnit::MonsterCarUnlockUnit() : CollectionCell(&MonsterCollection) {}

MonsterCarUnlockScrollContent::MonsterCarUnlockScrollContent() : CollectionGrid(&MonsterCollection) {}

UIMonsterCollection::UIMonsterCollection() : CollectionPanel(&MonsterCollection) {}

CARLOT_REGISTRATION {
    CollectionCell::Register<MonsterCarUnlockUnit>("MonsterCarUnlockUnit");
    CollectionGrid::Register<MonsterCarUnlockScrollContent>("MonsterCarUnlockScrollContent");
}
CARLOT_REGISTER_PANEL(UIMonsterCollection)
