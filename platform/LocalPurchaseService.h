#pragma once
// The purchase service as it runs on a desktop: the catalogue is an asset (made-up prices), a
// purchase asks the player to confirm it (the window's Buy / Cancel dialog; without a window a set
// answer), and a bought product is delivered to the game's listener. A purchase is written to the
// pending file from the moment it is paid until its listener answers complete, so neither a
// pending answer nor a crash before the answer loses it: it is delivered again at the next start.
// A non-consumable is bought once: its id is kept in the owned file beside the pending file, and
// buying it again fails as DuplicateTransaction.
#include <deque>
#include <map>

#include "platform/FramePump.h"
#include "platform/PurchaseService.h"

class LocalPurchaseService : public PurchaseService,
                             public std::enable_shared_from_this<LocalPurchaseService> {
public:
    static constexpr const char* kCatalogue = "Platform/StoreCatalogue";
    static constexpr const char* kPendingFileName = "store_pending.json";
    static constexpr const char* kOwnedFileName = "store_owned.json";

    enum class Answer { Buy, Cancel, Decline };

    // Reads the catalogue resource and the pending file; an empty file name keeps pending
    // purchases for as long as the service lives only.
    explicit LocalPurchaseService(const std::string& catalogueResource = kCatalogue,
                                  std::string pendingFile = "");

    std::vector<CatalogueProduct> Products() const override { return products_; }
    std::optional<CatalogueProduct> FindProduct(const std::string& productId) const override;
    int AddListener(PurchaseListener listener) override;
    void RemoveListener(int listenerId) override;
    void InitiatePurchase(const std::string& productId) override;
    void ConfirmPendingPurchase(const StoreProduct& product) override;

    // True when a player answers (the window's dialog); else the set answer is given a frame later.
    void SetInteractive(bool interactive) { interactive_ = interactive; }
    void SetAutomaticAnswer(Answer answer) { automaticAnswer_ = answer; }
    // The product the player is asked to buy, while the question is open.
    std::optional<CatalogueProduct> AwaitingAnswer() const { return asking_; }
    // The player's answer to the open question.
    void AnswerPurchase(Answer answer);
    std::vector<StoreProduct> PendingPurchases() const;
    bool Owns(const std::string& productId) const;

private:
    struct Pending {
        StoreProduct product;
        bool delivered = false;  // handed to a listener in this run
    };

    void Wake();
    void Tick();
    void DeliverPending();
    void Fail(const StoreProduct& product, PurchaseFailureReason reason);
    const PurchaseListener* FirstListener() const;
    void LoadPending();
    void SavePending() const;
    void LoadOwned();
    void SaveOwned() const;
    std::string NewTransactionId();

    FramePump pump_;
    std::vector<CatalogueProduct> products_;
    std::string pendingFile_;
    std::string ownedFile_;
    std::vector<std::string> owned_;
    std::vector<Pending> pending_;
    std::map<int, PurchaseListener> listeners_;
    int nextListenerId_ = 1;
    std::optional<CatalogueProduct> asking_;
    std::deque<std::pair<StoreProduct, PurchaseFailureReason>> failures_;
    bool interactive_ = false;
    Answer automaticAnswer_ = Answer::Buy;
    int transactions_ = 0;
};
