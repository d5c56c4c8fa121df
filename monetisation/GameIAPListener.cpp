/*
 * Connects the store's purchase events to the game's grant step while the component is enabled.
 * ProcessPurchase first looks the transaction up in a saved list, so a purchase delivered again is
 * completed without a second grant; otherwise it grants, records the transaction and saves before
 * answering the store. Failures go to the same CallBack, and failed no-ads purchases also to
 * PurchaseMgr.
 */
#include "monetisation/GameIAPListener.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/PlayerPrefs.h"
#include "monetisation/PurchaseCallBack.h"
#include "monetisation/PurchaseMgr.h"
#include "park/SavedText.h"

namespace {
const char* const kGrantedKey = "IAP_GrantedTransactions";
// Only the newest 64 transaction ids are remembered, which bounds the saved text; an older one is
// no longer recognised.
constexpr size_t kGrantedKept = 64;
}  // namespace

void GameIAPListener::OnEnable() {
    if (KeepAlive) eng::DontDestroyOnLoad(gameObject());
    // The callbacks capture this reference instead of a bare this, so they can test whether the
    // component still exists when the store calls.
    eng::Ref<GameIAPListener> self(this);
    PurchaseListener listener;
    listener.processPurchase = [self](const StoreProduct& product) {
        // A listener gone between the call and now leaves the purchase with the store.
        return self ? self->ProcessPurchase(product) : PurchaseProcessingResult::Pending;
    };
    listener.purchaseFailed = [self](const StoreProduct& product, PurchaseFailureReason reason) {
        if (self) self->OnPurchaseFailed(product, reason);
    };
    listenerId_ = PurchaseService::Current()->AddListener(std::move(listener));
}

void GameIAPListener::OnDisable() {
    // An id of 0 means nothing is registered, so a second disable removes nothing.
    if (listenerId_ != 0) PurchaseService::Current()->RemoveListener(listenerId_);
    listenerId_ = 0;
}

PurchaseProcessingResult GameIAPListener::ProcessPurchase(const StoreProduct& product) {
    if (!product.transactionID.empty() && WasGranted(product.transactionID)) {
        eng::Log::Info("store: " + product.id + " (" + product.transactionID + ") was granted before; completing it");
        return PurchaseProcessingResult::Complete;
    }
    PurchaseCallBack* grant = CallBack.get();
    // Pending without a grant step keeps the purchase open at the store; Complete would close it
    // with nothing given to the player.
    if (!grant) {
        eng::Log::Error("store: the purchase listener has no grant step; " + product.id + " stays pending");
        return PurchaseProcessingResult::Pending;
    }
    grant->OnJudgeSuccess(product);
    // Recorded after the grant and before the save below, so one save writes both. A purchase
    // without a transaction id is neither looked up nor recorded.
    if (!product.transactionID.empty()) RememberGranted(product.transactionID);
    // The grant is on disk before the store forgets the purchase.
    eng::PlayerPrefs::Save();
    // With Consume off the answer is Pending even though the grant was made; if the same
    // transaction is delivered again, the check at the top completes it.
    return Consume ? PurchaseProcessingResult::Complete : PurchaseProcessingResult::Pending;
}

void GameIAPListener::OnPurchaseFailed(const StoreProduct& product, PurchaseFailureReason reason) {
    if (PurchaseCallBack* grant = CallBack.get())
        grant->PurchaseFailed(product, std::string(PurchaseFailureReasonName(reason)));
    // The no-ads buttons offer the retry panel; an owned no-ads has nothing to retry.
    if (product.id.rfind("noads_", 0) == 0 && reason != PurchaseFailureReason::DuplicateTransaction)
        if (PurchaseMgr* store = PurchaseMgr::Instance()) store->OnPurchaseNoadsFailed();
}

bool GameIAPListener::WasGranted(const std::string& transactionID) {
    for (const std::string& t : SavedText::Split(eng::PlayerPrefs::GetString(kGrantedKey, "")))
        if (t == transactionID) return true;
    return false;
}

void GameIAPListener::RememberGranted(const std::string& transactionID) {
    std::vector<std::string> list = SavedText::Split(eng::PlayerPrefs::GetString(kGrantedKey, ""));
    list.push_back(transactionID);
    // With 65 ids the oldest one is erased from the front. The size test is needed because end() -
    // 64 would lie before begin() in a shorter list.
    if (list.size() > kGrantedKept) list.erase(list.begin(), list.end() - kGrantedKept);
    std::string text;
    for (const std::string& t : list)
        text = SavedText::Append(text, t);
    eng::PlayerPrefs::SetString(kGrantedKey, text);
}

CARLOT_REGISTER_COMPONENT(GameIAPListener, .Field("KeepAlive", &GameIAPListener::KeepAlive)
                                               .Field("Consume", &GameIAPListener::Consume)
                                               .Field("CallBack", &GameIAPListener::CallBack))
