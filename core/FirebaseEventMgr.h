#pragma once
// The game's sender to the app-analytics service that also serves remote settings. Plain events
// are dropped until the service start-up has switched analytics on; purchases, paid ad impressions
// and value events always go out.
#include <string>
#include <vector>

#include "engine/data/Json.h"
#include "platform/AdImpressionData.h"
#include "platform/StoreProduct.h"

class FirebaseEventMgr {
public:
    struct FirebasePurchaseItem {
        std::string item_id;
        std::string item_name;
        std::string affiliation;
        float price = 0;
        std::string currency;
        int quantity = 1;
    };
    struct FirebasePurchase {
        std::string currency;
        std::string transaction_id;
        float price = 0;
        float tax = 0;
        std::vector<FirebasePurchaseItem> items;
    };

    static FirebaseEventMgr& Instance();

    // Only once AnalyticsManager::FirebaseInitialized; earlier events are lost, not queued.
    void LogFirebaseAnalytics(const std::string& name, const std::string& paramName,
                              const std::string& paramValue);
    void LogFirebaseAnalytics(const std::string& name);

    // "purchase" with currency, price, transaction_id, tax (30 % of the price) and items.
    void PurchaseEvent(const StoreProduct& product);
    // "ad_impression", then "ad_impression2", with the same six parameters; adUnitId is not used.
    void OnAdRevenuePaidEvent(const std::string& adUnitId, const AdImpressionData& impressionData);
    // valueEvent with the service's value parameter.
    void LogValue(const std::string& valueEvent, double value);
    // valueEvent with the service's price and currency parameters.
    void LogPurchaseValue(const std::string& valueEvent, double value, const std::string& currency);
};

CARLOT_JSON_RECORD(FirebaseEventMgr::FirebasePurchaseItem, item_id, item_name, affiliation, price, currency,
                   quantity)
CARLOT_JSON_RECORD(FirebaseEventMgr::FirebasePurchase, currency, transaction_id, price, tax, items)
