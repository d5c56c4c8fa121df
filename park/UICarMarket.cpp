/*
 * Adapts the shared market panel, list and rows to the normal park by filling one CarMarketPolicy
 * with stores, settings and guide steps. The three classes add no behaviour of their own: each
 * hands NormalCarMarket to its base, which works through the policy. Guide progress lives in saved
 * values, where -1 means not begun; the close guide then goes to 0 while it waits and to 1 once
 * the panel is hidden.
 */
#include "park/UICarMarket.h"

#include "core/PlayerPrefsManager.h"
#include "core/UIManager.h"
#include "park/BuyCarMgr.h"
#include "park/CarsEquipMgr.h"
#include "park/FreeCarPurchaseMgr.h"
#include "park/LazyPolicy.h"
#include "park/MergeCarUpgradeMgr.h"
#include "park/MergeInfoMgr.h"

namespace {

BuyCarMgr& Guides() {
    return BuyCarMgr::Instance();
}

}  // namespace

void AddMarketRowGuides(CarMarketPanelHooks& hooks) {
    hooks.afterBuildStarted = [](int lv) {
        // Only the first build is noted: starting level 3 and later level 5 leaves 3 as the
        // guide's level.
        if (Guides().FSkipCarLv() == -1) Guides().SetFSkipCarLv(lv);
    };
    // Shared by two hooks, so the step ends whether the noted car is shown ready or is skipped.
    // Both take a copy, since this local is gone once the function returns.
    auto skipGuideSeen = [](int lv) {
        if (lv == Guides().FSkipCarLv() && Guides().ClickedSkipGuide() == 0) Guides().SetClickedSkipGuide(1);
    };
    hooks.onBuildShown = [skipGuideSeen](int lv, bool ready) {
        if (ready) skipGuideSeen(lv);
    };
    hooks.afterSkip = skipGuideSeen;
    hooks.afterReady = [](int lv) {
        if (lv == Guides().FReadyCarLv()) Guides().SetClickReadyTip(1);
    };
    // A built car with no room: the guides lead to the slot unlock.
    hooks.onReadyNoPlace = [] {
        // Moves only from -1 to 0, so a guide already finished does not start again.
        if (Guides().CloseBuyCarGuide() == -1) Guides().SetCloseBuyCarGuide(0);
        PlayerPrefsManager& prefs = PlayerPrefsManager::Instance();
        if (prefs.UnlockParkGuide() == -1) prefs.SetUnlockParkGuide(0);
    };
}

namespace {

CarMarketPolicy MakeNormalPolicy() {
    CarMarketPolicy policy;
    policy.config = {
        UITagType::UICarMarket, UITagType::UISkipDeveloping, UITagType::UILackCoins, "H120", "", true, ""};
    CarMarketPanelHooks& hooks = policy.hooks;
    hooks.market = []() -> CarMarketStore& { return BuyCarMgr::Instance(); };
    hooks.chances = []() -> FreeCarPurchaseStore& { return FreeCarPurchaseMgr::Instance(); };
    hooks.maxLv = [] { return MergeInfoMgr::Instance().MaxLv(); };
    hooks.bestLv = [] { return MergeCarUpgradeMgr::Instance().MergedOutCarMaxLv(); };
    hooks.equippedIdByLv = [](int lv) { return CarsEquipMgr::Instance().GetEquippedIdByLv(lv); };
    // A marker on the free button until the first free car is taken.
    hooks.freeTipShown = [](int, bool freeShown) {
        return freeShown && FreeCarPurchaseMgr::Instance().PurchasedFreeCar() == 0;
    };
    hooks.afterFreePurchase = [] {
        PlayerPrefsManager& prefs = PlayerPrefsManager::Instance();
        if (prefs.ExtraGuideIndex() == -1) prefs.SetExtraGuideIndex(0);
    };
    AddMarketRowGuides(hooks);
    hooks.closeHandTipShown = [] {
        // The hand points at the close button while the close guide waits at 0 and the unlock
        // guide has not gone past 0; onHide below ends it.
        return PlayerPrefsManager::Instance().UnlockParkGuide() <= 0 && Guides().CloseBuyCarGuide() == 0;
    };
    hooks.onHide = [] {
        if (Guides().CloseBuyCarGuide() == 0) Guides().SetCloseBuyCarGuide(1);
    };
    return policy;
}

}  // namespace

CarMarketPolicy& NormalCarMarket() {
    return LazyPolicy<CarMarketPolicy, &MakeNormalPolicy>();
}

BuyCarItem::BuyCarItem() : MarketRow(&NormalCarMarket) {}

CarMarketContent::CarMarketContent() : MarketList(&NormalCarMarket) {}

UICarMarket::UICarMarket() : CarMarketPanel(&NormalCarMarket) {}

CARLOT_REGISTRATION {
    MarketRow::Register<BuyCarItem>("BuyCarItem");
    MarketList::Register<CarMarketContent>("CarMarketContent");
}
CARLOT_REGISTER_PANEL(UICarMarket)
