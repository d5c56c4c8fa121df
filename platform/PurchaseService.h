#pragma once
// The in-app purchase service the game's store listener talks to: the store's product catalogue,
// purchases started by the game and delivered to the registered listener, which answers whether
// the purchase is complete or still pending. A pending purchase stays with the service and comes
// back when the game starts again (or is confirmed later). Every call and every callback runs on
// the main thread; callbacks come on a later frame, never inside the call that caused them.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/StoreProduct.h"

enum class ProductType { Consumable, NonConsumable, Subscription };

// A product as the store lists it.
struct CatalogueProduct {
    std::string id;
    ProductType type = ProductType::Consumable;
    std::string title;
    double localizedPrice = 0;
    std::string localizedPriceString;  // "€1.99", as the store shows it
    std::string isoCurrencyCode;       // "EUR"
};

enum class PurchaseFailureReason {
    PurchasingUnavailable,
    ExistingPurchasePending,
    ProductUnavailable,
    UserCancelled,
    PaymentDeclined,
    DuplicateTransaction,  // a non-consumable the player owns already
    Unknown,
};
std::string_view PurchaseFailureReasonName(PurchaseFailureReason reason);

// The listener's answer to a delivered purchase.
enum class PurchaseProcessingResult { Complete, Pending };

struct PurchaseListener {
    std::function<PurchaseProcessingResult(const StoreProduct& product)> processPurchase;
    std::function<void(const StoreProduct& product, PurchaseFailureReason reason)> purchaseFailed;
};

class PurchaseService {
public:
    virtual ~PurchaseService() = default;

    virtual std::vector<CatalogueProduct> Products() const = 0;
    virtual std::optional<CatalogueProduct> FindProduct(const std::string& productId) const = 0;

    // Purchases go to the listener added first of those still present; until one is added they
    // wait with the service. The id removes the listener again.
    virtual int AddListener(PurchaseListener listener) = 0;
    virtual void RemoveListener(int listenerId) = 0;

    // Asks the player to buy a product: the purchase is delivered, or fails with a reason.
    virtual void InitiatePurchase(const std::string& productId) = 0;
    // Completes a purchase its listener answered pending.
    virtual void ConfirmPendingPurchase(const StoreProduct& product) = 0;

    // The service the game talks to; a local one unless another was installed.
    static std::shared_ptr<PurchaseService> Current();
    // Main thread. Tests install a scripted fake; the launch installs the local service.
    static void Install(std::shared_ptr<PurchaseService> service);
};
