/*
 * Fits the shared car market to the Monster park. MakeMonsterPolicy fills one policy with panel
 * tags, picture names and hooks into the Monster managers, and MonsterCarMarket hands it out. The
 * row, the list and the panel each give that accessor to their shared base class, which does the
 * rest of the work.
 */
#include "monster/UIMonsterCarMarket.h"

#include "core/UIManager.h"
#include "monster/MonsterBuyCarMgr.h"
#include "monster/MonsterCarsEquipMgr.h"
#include "monster/MonsterFreeCarPurchaseMgr.h"
#include "monster/MonsterMergeCarUpgradeMgr.h"
#include "monster/MonsterMergeInfoMgr.h"
#include "park/LazyPolicy.h"

namespace {

CarMarketPolicy MakeMonsterPolicy() {
    CarMarketPolicy policy;
    // The values are matched by position, so their order must follow the fields of the config
    // struct.
    policy.config = {UITagType::UIMonsterCarMarket,
                     UITagType::UIMonsterSkipDeveloping,
                     UITagType::UIMonsterLackCoins,
                     "H400",
                     "MonsterCarIcons",
                     false,
                     ""};
    CarMarketPanelHooks& hooks = policy.hooks;
    // Each hook looks its manager up when called; nothing is captured while the policy is being
    // made.
    hooks.market = []() -> CarMarketStore& { return MonsterBuyCarMgr::Instance(); };
    hooks.chances = []() -> FreeCarPurchaseStore& { return MonsterFreeCarPurchaseMgr::Instance(); };
    hooks.maxLv = [] { return MonsterMergeInfoMgr::Instance().MaxLv(); };
    hooks.bestLv = [] { return MonsterMergeCarUpgradeMgr::Instance().MergedOutCarMaxLv(); };
    hooks.equippedIdByLv = [](int lv) { return MonsterCarsEquipMgr::Instance().GetEquippedIdByLv(lv); };
    return policy;
}

}  // namespace

CarMarketPolicy& MonsterCarMarket() {
    return LazyPolicy<CarMarketPolicy, &MakeMonsterPolicy>();
}

// The accessor's address is passed, not its result.
MonsterBuyCarItem::MonsterBuyCarItem() : MarketRow(&MonsterCarMarket) {}

MonsterCarMarketContent::MonsterCarMarketContent() : MarketList(&MonsterCarMarket) {}

UIMonsterCarMarket::UIMonsterCarMarket() : CarMarketPanel(&MonsterCarMarket) {}

CARLOT_REGISTRATION {
    MarketRow::Register<MonsterBuyCarItem>("MonsterBuyCarItem");
    MarketList::Register<MonsterCarMarketContent>("MonsterCarMarketContent");
}
CARLOT_REGISTER_PANEL(UIMonsterCarMarket)
