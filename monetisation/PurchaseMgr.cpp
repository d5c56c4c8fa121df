/*
 * Starts store purchases and carries out the grants of single shop rows. BuyProduct runs before
 * payment and may refuse, while the grant methods take the item as paid and check only the row
 * index, where there is one. Coin and energy rows read their saved counter, raise it, and pay
 * double if it was 0; gem rows are counted but pay the plain amount. Counters and flags live in
 * PlayerPrefs, so these grants are static and need no scene object, unlike EnableIap, which uses
 * the listener attached to the component.
 */
#include "monetisation/PurchaseMgr.h"

#include "core/GetedEnergyTipMgr.h"
#include "core/GetedGemTipMgr.h"
#include "core/MessageMgr.h"
#include "core/MusicManager.h"
#include "core/PlayerPrefsManager.h"
#include "core/UIManager.h"
#include "engine/core/Log.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/tween/Tweens.h"
#include "monetisation/AdsShowManager.h"
#include "monetisation/DailyDealMgr.h"
#include "monetisation/GameIAPListener.h"
#include "monetisation/PiggyBankMgr.h"
#include "monetisation/ShopPanelKit.h"
#include "monster/MonsterPlayMgr.h"
#include "park/EconomyMath.h"
#include "park/PlayerEnergyMgr.h"
#include "passmode/PMPlayMgr.h"
#include "platform/PurchaseService.h"
#include "road/PlayManager.h"

namespace {

eng::Ref<PurchaseMgr> gInstance;
const char* const kMoreGemsKey = "PlayerPurchasedMoreGems";

// A key that was never saved counts from 0, so the first call stores 1.
void AddOne(const std::string& key) {
    eng::PlayerPrefs::SetInt(key, EconomyMath::Add(eng::PlayerPrefs::GetInt(key, 0), 1));
}

// Changes the balance only; the sound, tip or message is left to the caller.
void AddGems(int gems) {
    PlayerPrefsManager& prefs = PlayerPrefsManager::Instance();
    prefs.SetPlayerDiamond(EconomyMath::Add(prefs.PlayerDiamond(), gems));
}

void GemTip(int gems) {
    // Without a tip manager the tip is left out, and the gems are not affected.
    if (GetedGemTipMgr* tips = GetedGemTipMgr::Instance()) tips->ShowTip(gems);
}

void Finished() {
    MusicManager::Instance().PlayShotMusic("sku_finished", 1.0f);
}

void DestroyBanner() {
    if (AdsShowManager* ads = AdsShowManager::adsMgr) {
        ads->DestroySmartBanner();
        ads->HideBannerBG();
    }
}

bool IsPiggy(const std::string& id) {
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // prefix test.
    return id.rfind("piggy_", 0) == 0;
}

}  // namespace

PurchaseMgr* PurchaseMgr::Instance() {
    return gInstance.get();
}

void PurchaseMgr::Awake() {
    gInstance = this;
}

void PurchaseMgr::OnDestroy() {
    if (gInstance.get() == this) gInstance.reset();
}

void PurchaseMgr::EnableIap() {
    eng::Ref<PurchaseMgr> self(this);
    eng::Tweens::DelayedCall(1.0f, [self] {
        // The reference is tested again when the delayed call fires, in case the component was
        // destroyed during that second.
        if (!self) return;
        if (GameIAPListener* listener = self->IAPListener.get())
            listener->SetEnabled(true);
        else
            eng::Log::Error("the store has no purchase listener: nothing bought can be granted");
    });
}

bool PurchaseMgr::BuyProduct(const std::string& productId) {
    if (IsPiggy(productId)) {
        PiggyBankMgr& piggy = PiggyBankMgr::Instance();
        // The part after "PurchaseBtn_" is the price, so "PurchaseBtn_1.99" gives "piggy_v2_1.99".
        // The button id must be at least as long as that prefix, since substr throws when it
        // starts past the end.
        const std::string wanted = "piggy_v2_" + piggy.PurchaseBtnId().substr(std::string("PurchaseBtn_").size());
        if (productId != wanted) {
            eng::Log::Warning("store: " + productId + " is not the piggy bank the player is on (" + wanted +
                              "); not bought");
            return false;
        }
        if (piggy.CurBankEnergy() <= 0) {
            eng::Log::Warning("store: the piggy bank is empty; " + productId + " is not bought");
            return false;
        }
    }
    PurchaseService::Current()->InitiatePurchase(productId);
    // True means only that the store was asked; the player may still cancel, and nothing has been
    // granted yet.
    return true;
}

void PurchaseMgr::GrantNoAds() {
    PlayerPrefsManager::Instance().SetAdsFree(1);
    DestroyBanner();
}

void PurchaseMgr::PurchsedNoads() {
    GrantNoAds();
}

void PurchaseMgr::OnPurchaseNoadsFailed() {
    UIManager::HideUI("UIGemShop");
    UIManager::ShowUI("UINoadsFailed");
    MessageMgr::SendMessage("UINoadsFailed", MessageKeyValue("6.99", std::any()));
    // Passing false leaves the "UISixRandomChest" panel out of the idle test.
    ShowMainUIWhenIdle(false);
}

int PurchaseMgr::PurchaseCoin(int coinCount, int itemIndex) {
    const int coins = PurchaseCoinRow(coinCount, itemIndex);
    // A row that does not exist added nothing, so the shop stays open and no panel changes.
    if (coins == 0) return 0;
    UIManager::HideUI("UIShop");
    ShopPanelKit::ShowHomePanel();
    return coins;
}

int PurchaseMgr::PurchaseCoinRow(int coinCount, int itemIndex) {
    if (itemIndex < 0 || itemIndex >= static_cast<int>(PurchaseItemIds.size())) {
        eng::Log::Error("store: there is no coin row " + std::to_string(itemIndex));
        return 0;
    }
    const std::string counter = PurchaseItemIds[itemIndex];
    // Must be read before RecordPurchasedItem raises it; read afterwards it would never be 0 and
    // no row would pay double.
    const int before = GetItemPurchasedTimes(counter);
    RecordPurchasedItem(counter);
    // Widened to 64 bits before doubling, so the product cannot overflow before it is clamped. A
    // row of 72000 pays 144000 the first time and 72000 from then on.
    const int coins = before == 0 ? EconomyMath::ClampToInt(int64_t{coinCount} * 2) : coinCount;
    PlayerPrefsManager& prefs = PlayerPrefsManager::Instance();
    prefs.SetPlayerCoin(EconomyMath::Add(prefs.PlayerCoin(), coins));
    MessageMgr::SendMessage("Purchase", MessageKeyValue("Coin", coins));
    return coins;
}

int PurchaseMgr::GetItemPurchasedTimes(const std::string& itemId) {
    return eng::PlayerPrefs::GetInt(itemId, 0);
}

void PurchaseMgr::RecordPurchasedItem(const std::string& itemId) {
    AddOne(itemId);
}

void PurchaseMgr::PurchaseGems(int gemCount, int index) {
    // The index is checked before anything changes, so a wrong one leaves both counter and gems
    // untouched.
    if (index < 0 || index >= static_cast<int>(PurchaseGemItemIds.size())) {
        eng::Log::Error("store: there is no gem row " + std::to_string(index));
        return;
    }
    // The counter is raised but does not affect the amount: the 500-gem row adds 500 every time.
    RecordGemPurchase(PurchaseGemItemIds[index]);
    AddGems(gemCount);
    MessageMgr::SendMessage("Purchase", MessageKeyValue("Gems", gemCount));
    MusicManager::Instance().PlayShotMusicDelay("sku_finished", 0.02f, 1.0f);
}

void PurchaseMgr::RecordGemPurchase(const std::string& gid) {
    AddOne(gid);
}

int PurchaseMgr::GetGemItemPurchasedTimes(const std::string& /*gid*/) {
    // A constant other than 0 makes every gem row look already bought, so callers that test for a
    // first purchase offer no double.
    return 1;
}

void PurchaseMgr::PurchaseEnergy(int energyCount, int index) {
    if (index < 0 || index >= static_cast<int>(PurchaseEnergyItemIds.size())) {
        eng::Log::Error("store: there is no energy row " + std::to_string(index));
        return;
    }
    const std::string counter = PurchaseEnergyItemIds[index];
    // Read before it is raised, as for the coin rows: the 30-energy row pays 60 the first time and
    // 30 afterwards.
    const int before = GetEnergyItemPurchasedTimes(counter);
    RecordEnergyPurchase(counter);
    const int energy = before == 0 ? EconomyMath::ClampToInt(int64_t{energyCount} * 2) : energyCount;
    PlayerEnergyMgr::Instance().AddEnergy(energy, true);
    // The tip is given the amount after doubling, so it matches what was added.
    if (GetedEnergyTipMgr* tips = GetedEnergyTipMgr::Instance()) tips->ShowTip(energy, 0.02f);
    MusicManager::Instance().PlayShotMusicDelay("sku_finished", 0.02f, 1.0f);
}

void PurchaseMgr::RecordEnergyPurchase(const std::string& eid) {
    AddOne(eid);
}

int PurchaseMgr::GetEnergyItemPurchasedTimes(const std::string& eid) {
    return eng::PlayerPrefs::GetInt(eid, 0);
}

void PurchaseMgr::OnPurchaseMoreGems(int count) {
    // The offer has one flag instead of a row counter. With 40 gems it pays 80 while the flag is 0
    // and 40 once it is set, so the flag must be written only after this line.
    const int gems = PlayerPurchasedMoreGems() == 0 ? EconomyMath::ClampToInt(int64_t{count} * 2) : count;
    AddGems(gems);
    SetPlayerPurchasedMoreGems(1);
    Finished();
    MessageMgr::SendMessage("Purchase", MessageKeyValue("MoreGems", gems));
}

int PurchaseMgr::PlayerPurchasedMoreGems() {
    return eng::PlayerPrefs::GetInt(kMoreGemsKey, 0);
}

void PurchaseMgr::SetPlayerPurchasedMoreGems(int value) {
    eng::PlayerPrefs::SetInt(kMoreGemsKey, value);
}

void PurchaseMgr::PurchaseDailyDeal() {
    // The same fixed amount goes to the balance here and to the tip below; change both together.
    AddGems(150);
    DailyDealMgr::Instance().OnPurchased();
    GemTip(150);
    Finished();
}

// Adds 300 gems and takes the same two no-ads steps as GrantNoAds: the saved flag, then the
// banner.
void PurchaseMgr::PurchaseLimitedOffer() {
    AddGems(300);
    GemTip(300);
    PlayerPrefsManager::Instance().SetAdsFree(1);
    DestroyBanner();
    Finished();
}

void PurchaseMgr::ShowMainUIWhenIdle(bool checkSixRandomChest) {
    // Stays false when none of the three controllers exists, and then no panel is shown. The
    // controllers are tried in a fixed order and only the first one found decides.
    bool idle = false;
    if (MonsterPlayMgr* monster = MonsterPlayMgr::Instance()) {
        idle = monster->GameState == GameState::WaitingToStart;
    } else if (PlayManager* play = PlayManager::Instance()) {
        idle = play->GameState == GameState::WaitingToStart;
        // One open panel out of these is enough to count as busy, so the home panel does not come
        // up over it.
        for (const char* tag : {"UISpecialEvent", "UIDailyReward", "UIFinishTop"})
            idle = idle && !UIManager::IsUIActiveByTag(tag);
        if (checkSixRandomChest) idle = idle && !UIManager::IsUIActiveByTag("UISixRandomChest");
    } else if (PMPlayMgr::Instance()) {
        // The Pass run controller keeps no run state yet: its home screen is the only place the
        // shops open from there.
        idle = true;
    }
    if (idle) ShopPanelKit::ShowHomePanel();
}

CARLOT_REGISTER_COMPONENT(PurchaseMgr, .Field("IAPListener", &PurchaseMgr::IAPListener))
