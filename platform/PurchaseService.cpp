/*
 * Gives purchase failure reasons their text names and routes access to the purchase service
 * through its ServiceSlot, which makes a LocalPurchaseService when Current finds the slot empty.
 */
#include "platform/PurchaseService.h"

#include "platform/LocalPurchaseService.h"
#include "platform/ServiceSlot.h"

std::string_view PurchaseFailureReasonName(PurchaseFailureReason reason) {
    switch (reason) {
        case PurchaseFailureReason::PurchasingUnavailable:
            return "PurchasingUnavailable";
        case PurchaseFailureReason::ExistingPurchasePending:
            return "ExistingPurchasePending";
        case PurchaseFailureReason::ProductUnavailable:
            return "ProductUnavailable";
        case PurchaseFailureReason::UserCancelled:
            return "UserCancelled";
        case PurchaseFailureReason::PaymentDeclined:
            return "PaymentDeclined";
        case PurchaseFailureReason::DuplicateTransaction:
            return "DuplicateTransaction";
        case PurchaseFailureReason::Unknown:
            return "Unknown";
    }
    // Reached only by a value outside the enumerators, such as one cast from a number.
    return "Unknown";
}

std::shared_ptr<PurchaseService> PurchaseService::Current() {
    return ServiceSlot<PurchaseService>::Get(
        [] { return std::shared_ptr<PurchaseService>(std::make_shared<LocalPurchaseService>()); });
}

// Installing null empties the slot, so the next Current makes a fresh local service.
void PurchaseService::Install(std::shared_ptr<PurchaseService> service) {
    ServiceSlot<PurchaseService>::Set(std::move(service));
}
