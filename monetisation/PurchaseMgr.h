#pragma once
// The in-app store's manager in the scene: switches the store listener on once the game is
// entered, starts purchases for the panels' buttons, and holds the grants of single shop rows with
// their per-row counters (a coin or energy row pays double on its first purchase).
#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class GameIAPListener;

class PurchaseMgr : public eng::Behaviour {
public:
    static PurchaseMgr* Instance();

    eng::Ref<GameIAPListener> IAPListener;
    static constexpr std::array<const char*, 6> PurchaseItemIds = {
        "PurchaseItem_1", "PurchaseItem_2", "PurchaseItem_3", "PurchaseItem_4", "PurchaseItem_5", "PurchaseItem_6"};
    static constexpr std::array<const char*, 6> PurchaseGemItemIds = {
        "PurchaseGem_1", "PurchaseGem_2", "PurchaseGem_3", "PurchaseGem_4", "PurchaseGem_5", "PurchaseGem_6"};
    static constexpr std::array<const char*, 3> PurchaseEnergyItemIds = {"PurchaseEnergy_1", "PurchaseEnergy_2",
                                                                         "PurchaseEnergy_3"};

    void Awake() override;
    void OnDestroy() override;

    // 1 s of real time later the listener comes on; purchases paid before wait with the store.
    void EnableIap();
    // A purchase button was pressed. A piggy-bank product other than the current bank's, or the
    // current one while the bank is empty, is refused before the player is asked to pay.
    static bool BuyProduct(const std::string& productId);

    // No-ads: the saved flag, then the banner removed and its strip hidden.
    static void GrantNoAds();
    static void PurchsedNoads();
    void OnPurchaseNoadsFailed();

    // A coin row's grant: coins (doubled on the row's first purchase), the shop closed, the mode's
    // main panel shown, "Purchase" {"Coin"}. Returns the coins added (0 for a row that is not there).
    static int PurchaseCoin(int coinCount, int itemIndex);
    // The grant step's coin row: the coins, the counter and "Purchase" {"Coin"}, but no panel
    // change, since the purchase result panel follows.
    static int PurchaseCoinRow(int coinCount, int itemIndex);
    static int GetItemPurchasedTimes(const std::string& itemId);
    static void RecordPurchasedItem(const std::string& itemId);
    static void PurchaseGems(int gemCount, int index);
    static void RecordGemPurchase(const std::string& gid);
    static int GetGemItemPurchasedTimes(const std::string& gid);
    static void PurchaseEnergy(int energyCount, int index);
    static void RecordEnergyPurchase(const std::string& eid);
    static int GetEnergyItemPurchasedTimes(const std::string& eid);
    static void OnPurchaseMoreGems(int count);
    static int PlayerPurchasedMoreGems();
    static void SetPlayerPurchasedMoreGems(int value);
    static void PurchaseDailyDeal();
    static void PurchaseLimitedOffer();

    // Shows the mode's main panel when no run is in progress (the gem shop's and the no-ads
    // retry's way back).
    static void ShowMainUIWhenIdle(bool checkSixRandomChest);
};
