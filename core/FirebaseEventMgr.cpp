/*
 * Builds named events with their parameters and hands them to the current app-analytics service.
 * The plain LogFirebaseAnalytics calls first test AnalyticsManager::FirebaseInitialized, while the
 * purchase, ad and value senders go to the service without that test. No state is kept between
 * calls.
 */
#include "core/FirebaseEventMgr.h"

#include "core/AnalyticsManager.h"
#include "engine/core/Singleton.h"
#include "platform/AnalyticsServices.h"

namespace {
// Looked up on each call instead of being cached here, so callers should not assume two events
// reach the same object.
std::shared_ptr<AppAnalyticsService> Service() {
    return AppAnalyticsService::Current();
}
}  // namespace

FirebaseEventMgr& FirebaseEventMgr::Instance() {
    return eng::Lazy<FirebaseEventMgr>::Get();
}

void FirebaseEventMgr::LogFirebaseAnalytics(const std::string& name, const std::string& paramName,
                                            const std::string& paramValue) {
    if (!AnalyticsManager::FirebaseInitialized()) return;
    Service()->LogEvent(name, paramName, paramValue);
}

void FirebaseEventMgr::LogFirebaseAnalytics(const std::string& name) {
    if (!AnalyticsManager::FirebaseInitialized()) return;
    Service()->LogEvent(name);
}

void FirebaseEventMgr::PurchaseEvent(const StoreProduct& product) {
    FirebasePurchase purchase;
    purchase.currency = product.isoCurrencyCode;
    purchase.price = static_cast<float>(product.localizedPrice);
    purchase.transaction_id = product.transactionID;
    // Taken from the price already narrowed to float: a price of 10 gives a tax of about 3.
    purchase.tax = purchase.price * 0.3f;

    FirebasePurchaseItem item;
    item.item_id = product.id;
    // The product id fills both fields, so item_name is not a display title.
    item.item_name = product.id;
    item.affiliation = "Google Store";
    item.price = purchase.price;
    item.currency = purchase.currency;
    item.quantity = 1;
    purchase.items.push_back(item);

    // The items travel as one JSON text beside the separate values. A new item field must also be
    // added to the header's JSON record to be part of it.
    Service()->LogEvent("purchase", {
                                        {"currency", purchase.currency},
                                        {"price", static_cast<double>(purchase.price)},
                                        {"transaction_id", purchase.transaction_id},
                                        {"tax", static_cast<double>(purchase.tax)},
                                        {"items", eng::ToJsonText(purchase.items)},
                                    });
}

void FirebaseEventMgr::OnAdRevenuePaidEvent(const std::string& /*adUnitId*/,
                                            const AdImpressionData& impressionData) {
    AnalyticsParams params{
        {"ad_platform", std::string(kAdMediationName)},
        {"ad_source", impressionData.networkName},
        {"ad_unit_name", impressionData.adUnitIdentifier},
        {"ad_format", impressionData.adFormat},
        {"value", impressionData.revenue},
        {"currency", std::string("USD")},
    };
    auto service = Service();
    // Both events carry the same revenue, so a sum over the two names counts each impression
    // twice.
    service->LogEvent("ad_impression", params);
    service->LogEvent("ad_impression2", params);
}

void FirebaseEventMgr::LogValue(const std::string& valueEvent, double value) {
    Service()->LogEvent(valueEvent, {{AppAnalyticsService::kParameterValue, value}});
}

// Unlike PurchaseEvent, this sends the value as given under a name the caller picks, with no tax,
// items or transaction id.
void FirebaseEventMgr::LogPurchaseValue(const std::string& valueEvent, double value,
                                        const std::string& currency) {
    Service()->LogEvent(valueEvent, {
                                        {AppAnalyticsService::kParameterPrice, value},
                                        {AppAnalyticsService::kParameterCurrency, currency},
                                    });
}
