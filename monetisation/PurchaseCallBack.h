#pragma once
// The one grant step of the game: a delivered product is looked up in the grant table, its
// currencies and flags are granted, the result panel is told what was bought, and the purchase is
// reported to the analytics services.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "platform/StoreProduct.h"

// What one product of the table grants, in the order it is granted.
struct ProductGrant {
    enum class Kind {
        Table,      // the fixed amounts below, then the result panel
        CoinRow,    // a shop coin row: coins, doubled on the row's first purchase
        GemRow,     // a gem shop row: PurchaseMgr::PurchaseGems
        EnergyRow,  // an energy shop row: PurchaseMgr::PurchaseEnergy
        MoreGems,   // the result panels' more-gems offer: PurchaseMgr::OnPurchaseMoreGems
        Piggy,      // the piggy bank the player is on
        CarOffer,   // a car offer (amount: the offer): CarOfferMgr::PurchaseOffer
        GemBonus,   // a bought step of the gem bonus road: GemBonusMgr::OnPurchasedBonus
        DailyDeal,  // the daily deal: PurchaseMgr::PurchaseDailyDeal
    };
    std::string productId;
    Kind kind = Kind::Table;
    bool noAds = false;
    int coins = 0;
    int tickets = 0;
    int days = 0;
    std::string shopBundle;    // LimitedShopBundle id marked bought
    int fourBundle = 0;        // 449, 549, 699 or 999: the four-bundle offer's flag
    int amount = 0;            // gems or energy of a row
    int rowIndex = -1;         // the row's counter in PurchaseMgr
};

class PurchaseCallBack : public eng::Behaviour {
public:
    static PurchaseCallBack* Instance();
    void Awake() override;
    void OnDestroy() override;

    // Every product the game sells, in the order the grant step tests them.
    static const std::vector<ProductGrant>& GrantTable();
    static const ProductGrant* FindGrant(const std::string& productId);

    // The grant step. A product the table does not know grants nothing (one log line) and is
    // still counted and reported, since it was paid.
    void OnJudgeSuccess(const StoreProduct& product);
    // Revenue to the second app-analytics service: 85 % of the price, worked out in cents.
    void ReportPurchase(const StoreProduct& product);
    void PurchaseFailed(const StoreProduct& product, const std::string& reason);
    // No-ads without a purchase behind it; nothing in the game calls it.
    void ExtraNoAds();

    static int PlayerPurchasedTimes();
    static void SetPlayerPurchasedTimes(int value);

private:
    void Grant(const ProductGrant& grant);
    void Report(const StoreProduct& product);
};
