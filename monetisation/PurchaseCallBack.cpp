/*
 * Turns a delivered store product into what the player receives, then reports the purchase.
 * OnJudgeSuccess looks the id up in a table built once, passes the row to Grant, and runs Report
 * whether or not a row was found. Grant either leaves the whole job to the manager for that kind
 * of product, or adds the row's own amounts and feeds the result panel through "PurchaseSuccess"
 * messages. Report raises a saved purchase counter, and the numbered events after it use the new
 * count.
 */
#include "monetisation/PurchaseCallBack.h"

#include <cmath>

#include "core/AppMetricaEventMgr.h"
#include "core/FaceBookEventMgr.h"
#include "core/FirebaseEventMgr.h"
#include "core/GameLogEventMgr.h"
#include "core/MessageMgr.h"
#include "core/MusicManager.h"
#include "core/PlayerPrefsManager.h"
#include "core/UIManager.h"
#include "engine/core/Log.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/PlayerPrefs.h"
#include "monetisation/AdsShowManager.h"
#include "monetisation/CarOfferMgr.h"
#include "monetisation/GemBonusMgr.h"
#include "monetisation/GameLimitedTimeOfferMgr.h"
#include "monetisation/LimitedShopBundle.h"
#include "monetisation/PiggyBankMgr.h"
#include "monetisation/PurchaseMgr.h"
#include "park/EconomyMath.h"
#include "park/EnergyDaysMgr.h"
#include "platform/AnalyticsServices.h"

namespace {

// Set by Awake and cleared by OnDestroy, so callers of Instance() must expect null outside that
// span.
eng::Ref<PurchaseCallBack> gInstance;
// Names a saved value: under another key the count would start again from 0 and the first-purchase
// events would be sent a second time.
const char* const kPurchasedTimesKey = "PurchaseEvent_PlayerPurchasedTimes";

using K = ProductGrant::Kind;

// Leaves kind at Table. A zero amount, an empty bundle or a zero fourBundle makes Grant skip that
// part.
ProductGrant Row(std::string id, bool noAds, int coins, int tickets, int days, std::string bundle = "",
                 int fourBundle = 0) {
    ProductGrant g;
    g.productId = std::move(id);
    g.noAds = noAds;
    g.coins = coins;
    g.tickets = tickets;
    g.days = days;
    g.shopBundle = std::move(bundle);
    g.fourBundle = fourBundle;
    return g;
}

// For kinds that Grant hands to another manager. The meaning of amount depends on the kind: gems,
// energy, or the number of a car offer. Coins, tickets and days stay 0, since Grant returns before
// it reads them.
ProductGrant Special(std::string id, K kind, int amount = 0, int rowIndex = -1) {
    ProductGrant g;
    g.productId = std::move(id);
    g.kind = kind;
    g.amount = amount;
    g.rowIndex = rowIndex;
    return g;
}

// The coins given here are the plain amount; the doubling is decided at grant time from the
// counter that rowIndex selects in PurchaseMgr::PurchaseItemIds.
ProductGrant CoinRow(std::string id, int coins, int rowIndex) {
    ProductGrant g = Row(std::move(id), false, coins, 0, 0);
    g.kind = K::CoinRow;
    g.rowIndex = rowIndex;
    return g;
}

void Send(const std::string& key, int value) {
    MessageMgr::SendMessage("PurchaseSuccess", MessageKeyValue(key, value));
}

}  // namespace

PurchaseCallBack* PurchaseCallBack::Instance() {
    return gInstance.get();
}

void PurchaseCallBack::Awake() {
    gInstance = this;
}

void PurchaseCallBack::OnDestroy() {
    // The test keeps a component that is destroyed late from clearing a newer one that has already
    // taken its place.
    if (gInstance.get() == this) gInstance.reset();
}

const std::vector<ProductGrant>& PurchaseCallBack::GrantTable() {
    // Built on the first call and const from then on, so the pointers FindGrant returns into it
    // stay valid for the rest of the run.
    static const std::vector<ProductGrant> table = [] {
        std::vector<ProductGrant> t = {
            Row("noads_6.99", true, 0, 0, 0),
            Row("noads_3.49", true, 0, 0, 0),
            // The shop's coin rows promise double coins on their first purchase.
            CoinRow("coins_1.99_v3", 14000, 0),
            CoinRow("coins_4.99_v3", 72000, 1),
            CoinRow("coins_9.99_v3", 140000, 2),
            CoinRow("coins_19.99_v3", 300000, 3),
            Row("bundle_1.99_v3", false, 14000, 2, 1, "Bundle_1_1"),
            Row("bundle_4.99_v3", false, 72000, 2, 14, "Bundle_2_1"),
            Row("bundle_6.99_v3", true, 72000, 7, 14, "Bundle_1_2"),
            Row("bundle_8.99_v3", true, 72000, 21, 30, "Bundle_2_2"),
            Row("inf_energy_1.99", false, 0, 0, 2),
            Row("inf_energy_4.99", false, 0, 0, 14),
            Row("inf_energy_9.99", false, 0, 0, 30),
            Row("inf_energy_19.99", false, 0, 0, 90),
            Row("skip_1.99_v3", false, 0, 7, 0),
            Row("skip_4.99_v3", false, 0, 36, 0),
            Special("piggy_v2_0.99", K::Piggy, 0, 0),
            Special("piggy_v2_1.99", K::Piggy, 0, 1),
            Special("piggy_v2_2.99", K::Piggy, 0, 2),
            Special("piggy_v2_3.99", K::Piggy, 0, 3),
            Row("bundle4_4.49", true, 0, 2, 7, "", 449),
            Row("bundle4_5.49", true, 0, 13, 14, "", 549),
            Row("bundle4_6.99", true, 0, 23, 30, "", 699),
            Row("bundle4_9.99", true, 0, 60, 30, "", 999),
        };
        // The gem shop's rows, the energy shop's rows and the result panels' more-gems offer.
        const std::pair<const char*, int> gems[] = {{"gems_0.99", 80},    {"gems_4.99", 500},
                                                    {"gems_9.99", 1200},  {"gems_19.99", 2500},
                                                    {"gems_49.99", 6500}, {"gems_99.99", 14000}};
        // The position in the list becomes the row index, so the order must match
        // PurchaseMgr::PurchaseGemItemIds: "gems_9.99" is at 2 and is counted under
        // "PurchaseGem_3".
        for (int i = 0; i < 6; ++i)
            t.push_back(Special(gems[i].first, K::GemRow, gems[i].second, i));
        const std::pair<const char*, int> energy[] = {{"energy_0.99", 30}, {"energy_2.99", 100}, {"energy_4.99", 180}};
        // The same pairing holds with PurchaseEnergyItemIds: "energy_2.99" is at 1 and is counted
        // under "PurchaseEnergy_2".
        for (int i = 0; i < 3; ++i)
            t.push_back(Special(energy[i].first, K::EnergyRow, energy[i].second, i));
        t.push_back(Special("moregems_1.99", K::MoreGems, 40));
        // The car offers, the gem bonus road's bought steps (as "Data/GemBonus" names them) and the
        // daily deal.
        for (int k = 1; k <= CarOfferMgr::OfferNum; ++k)
            t.push_back(Special(CarOfferMgr::ProductId(k), K::CarOffer, k));
        // These rows carry no amount, because Grant passes the product id itself on to
        // GemBonusMgr.
        for (const char* sku : {"gembonus_1.99", "gembonus_4.99", "gembonus_9.99"})
            t.push_back(Special(sku, K::GemBonus));
        // The gems handed out are the 150 written in PurchaseMgr::PurchaseDailyDeal, so keep the
        // two numbers equal.
        t.push_back(Special("dailydeal_1.99", K::DailyDeal, 150));
        return t;
    }();
    return table;
}

const ProductGrant* PurchaseCallBack::FindGrant(const std::string& productId) {
    // The match is exact and the first hit wins, so each id should stand in the table once. An
    // unknown id gives null, which the caller must test.
    for (const ProductGrant& g : GrantTable())
        if (g.productId == productId) return &g;
    return nullptr;
}

int PurchaseCallBack::PlayerPurchasedTimes() {
    return eng::PlayerPrefs::GetInt(kPurchasedTimesKey, 0);
}

void PurchaseCallBack::SetPlayerPurchasedTimes(int value) {
    eng::PlayerPrefs::SetInt(kPurchasedTimesKey, value);
}

void PurchaseCallBack::OnJudgeSuccess(const StoreProduct& product) {
    if (const ProductGrant* grant = FindGrant(product.id))
        Grant(*grant);
    else
        eng::Log::Warning("store: product " + product.id + " has no grant; nothing was granted");
    // Comes after the grant, so the goods are already added when the analytics calls run.
    Report(product);
    MusicManager::Instance().PlayShotMusicDelay("sku_finished", 0.02f, 1.0f);
}

// Kinds with a manager of their own return from the switch and never reach the shared result panel
// below; CoinRow and Table go on. For example, "bundle_8.99_v3" sets no-ads, adds 72000 coins, 21
// tickets and 30 days, marks "Bundle_2_2", and then sends "Noads", "Coins", "SkipAdTicket" and
// "EnergyDays".
void PurchaseCallBack::Grant(const ProductGrant& g) {
    PlayerPrefsManager& prefs = PlayerPrefsManager::Instance();
    PurchaseMgr* store = PurchaseMgr::Instance();
    switch (g.kind) {
        case K::Piggy:
            PiggyBankMgr::Instance().PurchaseEnergy();
            return;
        case K::GemRow:
            if (store) store->PurchaseGems(g.amount, g.rowIndex);
            return;
        case K::EnergyRow:
            if (store) store->PurchaseEnergy(g.amount, g.rowIndex);
            return;
        case K::MoreGems:
            if (store) store->OnPurchaseMoreGems(g.amount);
            return;
        case K::CarOffer:
            // The amount is the offer's number here, counted from 1, not a quantity.
            CarOfferMgr::Instance().PurchaseOffer(g.amount);
            return;
        case K::GemBonus:
            GemBonusMgr::Instance().OnPurchasedBonus(g.productId);
            return;
        case K::DailyDeal:
            PurchaseMgr::PurchaseDailyDeal();
            return;
        case K::CoinRow:
        case K::Table:
            break;
    }
    if (g.noAds) PurchaseMgr::GrantNoAds();
    // Kept apart from g.coins because a coin row may pay double: the first "coins_1.99_v3" turns
    // 14000 into 28000, and the panel must be told the sum really added.
    int coins = g.coins;
    if (g.kind == K::CoinRow)
        coins = PurchaseMgr::PurchaseCoinRow(g.coins, g.rowIndex);
    else if (coins > 0)
        prefs.SetPlayerCoin(EconomyMath::Add(prefs.PlayerCoin(), coins));
    if (g.tickets > 0) prefs.SetSkipRewardAdTicketCount(EconomyMath::Add(prefs.SkipRewardAdTicketCount(), g.tickets));
    if (g.days > 0) EnergyDaysMgr::Instance().AddDays(g.days);
    if (!g.shopBundle.empty()) LimitedShopBundle::PurchaseBundle(g.shopBundle);

    // The order matters: hiding everything after ShowUI would take the result panel away too. The
    // panel is up before the messages that tell it what to list.
    UIManager::HideAll();
    UIManager::ShowUI("UIPurchaseSuccess");
    // The key alone says what was bought; the 0 is a filler value.
    if (g.noAds) Send("Noads", 0);
    if (coins > 0) Send("Coins", coins);
    if (g.tickets > 0) Send("SkipAdTicket", g.tickets);
    if (g.days > 0) Send("EnergyDays", g.days);
    if (g.fourBundle != 0) GameLimitedTimeOfferMgr::Instance().SetPurchasedBundle(g.fourBundle, 1);
}

void PurchaseCallBack::Report(const StoreProduct& product) {
    FirebaseEventMgr& fir = FirebaseEventMgr::Instance();
    fir.LogFirebaseAnalytics("IAP_MIN");
    fir.LogFirebaseAnalytics("IAP_MAX");
    fir.LogFirebaseAnalytics("IAP_MID");
    fir.PurchaseEvent(product);
    ReportPurchase(product);
    // The new count is worked out once and used for the events below, so they agree on which
    // purchase this was.
    const int n = EconomyMath::Add(PlayerPurchasedTimes(), 1);
    SetPlayerPurchasedTimes(n);
    // This event stops after the thirtieth purchase, while "fb_purchase_total" below goes on
    // without a limit.
    if (n <= 30)
        AppMetricaEventMgr::StaticLogEvent("am_purchase_total", "default", GameLogEventMgr::IntToFormatString(n));
    GameLogEventMgr::Instance().OnPurchase(product.id);
    FaceBookEventMgr::Instance().LogOnPurchase(product);
    fir.LogFirebaseAnalytics("fb_purchase_total", "default", GameLogEventMgr::IntToFormatString(n));
    // The float 0.85 is slightly above 0.85 once widened, so a price of 1.99 gives about
    // 1.69150005 here, against the 1.6915 that ReportPurchase sends.
    fir.LogPurchaseValue("fir_purchase", product.localizedPrice * static_cast<double>(0.85f),
                         product.isoCurrencyCode);
    AppMetricaEventMgr::StaticLogEvent("am_purchase");
    fir.LogFirebaseAnalytics("fir_purchase");
    FaceBookEventMgr::Instance().LogEvent("fb_purchase");
    GameLogEventMgr::Instance().AddEvent("ga_purchase", "", "");
    // The first and second purchases also get events whose names end in the count, such as
    // "am_purchase_total_1"; from the third on these are not sent.
    if (n == 1 || n == 2) {
        const std::string k = std::to_string(n);
        AppMetricaEventMgr::StaticLogEvent("am_purchase_total_" + k);
        fir.LogFirebaseAnalytics("fir_purchase_total_" + k);
        GameLogEventMgr::Instance().AddEvent("ga_purchase_total_" + k, "", "");
        FaceBookEventMgr::Instance().LogEvent("fb_purchase_total_" + k);
    }
}

void PurchaseCallBack::ReportPurchase(const StoreProduct& product) {
    // In whole cents times 85, so 1.99 gives exactly 1.6915 and not a binary neighbour of it.
    const double cents = std::round(product.localizedPrice * 100.0);
    // Multiplying by 85 and dividing by 10000 takes 85 % and turns cents back into whole units:
    // 199 becomes 16915, then 1.6915. A price that is infinite or not a number is reported as 0.
    const double amount = std::isfinite(cents) ? cents * 85.0 / 10000.0 : 0.0;
    BufferedAnalyticsService::Current()->ReportEvent(
        "revenue", {{"price", amount}, {"currency", product.isoCurrencyCode}, {"productID", product.id}});
}

void PurchaseCallBack::PurchaseFailed(const StoreProduct& /*product*/, const std::string& /*reason*/) {}

void PurchaseCallBack::ExtraNoAds() {
    // The banner is hidden here, whereas PurchaseMgr::GrantNoAds destroys it. The flag below is
    // saved even when there is no ads manager.
    if (AdsShowManager* ads = AdsShowManager::adsMgr) {
        ads->HideSmartBanner();
        ads->HideBannerBG();
    }
    PlayerPrefsManager::Instance().SetAdsFree(1);
}

CARLOT_REGISTER_COMPONENT(PurchaseCallBack)
