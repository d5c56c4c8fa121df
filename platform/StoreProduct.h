#pragma once
// A store product as the purchase service hands it over once a purchase completes.
#include <string>

struct StoreProduct {
    std::string id;               // the product id of the store
    double localizedPrice = 0;    // in the player's own currency
    std::string isoCurrencyCode;  // "EUR"
    std::string transactionID;
};
