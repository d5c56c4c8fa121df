#pragma once
// The store listener of the scene: takes the purchases the store delivers and hands each to the
// grant step. A purchase is granted once: its transaction is remembered with the grant, the
// frame's saved writes are flushed, and only then is the store told it is complete, so a purchase
// cut off by a crash at any point is delivered again and granted exactly once.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "platform/PurchaseService.h"

class PurchaseCallBack;

class GameIAPListener : public eng::Behaviour {
public:
    // Keeps the listener's object across scene loads.
    bool KeepAlive = true;
    // Tells the store a granted purchase is complete (consumed); off leaves it pending.
    bool Consume = true;
    // The grant step the delivered products go to.
    eng::Ref<PurchaseCallBack> CallBack;

    void OnEnable() override;
    void OnDisable() override;

    PurchaseProcessingResult ProcessPurchase(const StoreProduct& product);
    void OnPurchaseFailed(const StoreProduct& product, PurchaseFailureReason reason);

    // Transactions already granted, newest last (kept to the last 64).
    static bool WasGranted(const std::string& transactionID);

private:
    static void RememberGranted(const std::string& transactionID);
    int listenerId_ = 0;
};
