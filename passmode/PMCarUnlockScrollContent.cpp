/*
 * Points the shared collection grid and cells at the Pass stores for merged cars, equipped colours
 * and displayed ids. Both components take the address of PassCollection, so they draw on the same
 * policy.
 */
#include "passmode/PMCarUnlockScrollContent.h"

#include "core/CarsIconMgr.h"
#include "park/LazyPolicy.h"
#include "passmode/PMCarsDisplayMgr.h"
#include "passmode/PMCarsEquipMgr.h"
#include "passmode/PMMergeMgr.h"

namespace {

CollectionPolicy MakePassPolicy() {
    CollectionPolicy policy;
    policy.config = {"PMCarUnlockUnit", 15, 1, "H400", "H400", "", 8000, false, true, "PlayerCoin"};
    CollectionHooks& hooks = policy.hooks;
    // The hooks return base store types by reference, so the shared grid works without naming a
    // Pass class; the level shadow comes from CarsIconMgr instead.
    hooks.store = []() -> ParkStore& { return PMMergeMgr::Instance(); };
    hooks.equip = []() -> CarsEquipStore& { return PMCarsEquipMgr::Instance(); };
    hooks.display = []() -> CarsDisplayStore& { return PMCarsDisplayMgr::Instance(); };
    hooks.shadow = [](int lv) { return CarsIconMgr::Instance().GetCarShadow(lv); };
    return policy;
}

}  // namespace

CollectionPolicy& PassCollection() {
    return LazyPolicy<CollectionPolicy, &MakePassPolicy>();
}

PMCarUnlockUnit::PMCarUnlockUnit() : CollectionCell(&PassCollection) {}

PMCarUnlockScrollContent::PMCarUnlockScrollContent() : CollectionGrid(&PassCollection) {}

// Known by name so a layout may place them; none does.
CARLOT_REGISTRATION {
    CollectionCell::Register<PMCarUnlockUnit>("PMCarUnlockUnit");
    CollectionGrid::Register<PMCarUnlockScrollContent>("PMCarUnlockScrollContent");
}
