/*
 * Binds the shared market list and rows to the Pass park's own stores. MakePassPolicy fills a
 * policy with panel tags and hooks, PassCarMarket hands it out, and both components take that
 * function's address rather than a finished policy. The hooks look up their singletons each time
 * they are called.
 */
#include "passmode/PMCarMarketContent.h"

#include "core/UIManager.h"
#include "park/LazyPolicy.h"
#include "park/UICarMarket.h"
#include "passmode/PMBuyCarMgr.h"
#include "passmode/PMCarsEquipMgr.h"
#include "passmode/PMFreeCarPurchaseMgr.h"
#include "passmode/PMMergeCarUpgradeMgr.h"
#include "passmode/PMMergeMgr.h"

namespace {

CarMarketPolicy MakePassPolicy() {
    CarMarketPolicy policy;
    policy.config = {
        UITagType::UICarMarket,    UITagType::UISkipDeveloping, UITagType::UILackCoins, "H120", "", false,
        UITagType::UIPassModeStart};
    CarMarketPanelHooks& hooks = policy.hooks;
    hooks.market = []() -> CarMarketStore& { return PMBuyCarMgr::Instance(); };
    hooks.chances = []() -> FreeCarPurchaseStore& { return PMFreeCarPurchaseMgr::Instance(); };
    hooks.maxLv = [] { return PMMergeMgr::Instance().MaxLv(); };
    hooks.bestLv = [] { return PMMergeCarUpgradeMgr::Instance().MergedOutCarMaxLv(); };
    hooks.equippedIdByLv = [](int lv) { return PMCarsEquipMgr::Instance().GetEquippedIdByLv(lv); };
    // Runs before the assignment below, so the freeTipShown set here stands even if this call
    // fills that hook too.
    AddMarketRowGuides(hooks);
    // The marker points at a guide waiting on this row, or at the free car until two were taken.
    hooks.freeTipShown = [](int lv, bool freeShown) {
        const PMBuyCarMgr& guides = PMBuyCarMgr::Instance();
        // With FReadyCarLv 5 and ClickReadyTip still 0, the row of level 5 shows the marker even
        // when freeShown is false.
        const bool readyGuide = guides.ClickReadyTip() == 0 && guides.FReadyCarLv() == lv;
        const bool skipGuide = guides.FSkipCarLv() == lv && guides.ClickedSkipGuide() == 0;
        return readyGuide || skipGuide ||
               (freeShown && PMFreeCarPurchaseMgr::Instance().PurchasedFreeCar() < 2);
    };
    return policy;
}

}  // namespace

CarMarketPolicy& PassCarMarket() {
    return LazyPolicy<CarMarketPolicy, &MakePassPolicy>();
}

PMBuyCarItem::PMBuyCarItem() : MarketRow(&PassCarMarket) {}

PMCarMarketContent::PMCarMarketContent() : MarketList(&PassCarMarket) {}

// Known by name so a layout may place them; none does.
CARLOT_REGISTRATION {
    MarketRow::Register<PMBuyCarItem>("PMBuyCarItem");
    MarketList::Register<PMCarMarketContent>("PMCarMarketContent");
}
