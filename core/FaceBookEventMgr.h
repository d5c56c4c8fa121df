#pragma once
// The game's sender to the social service's app events, and the scene component that starts the
// service. Events are dropped while the social service has not finished starting.
#include <string>

#include "engine/core/Component.h"
#include "platform/AdImpressionData.h"
#include "platform/StoreProduct.h"

class FaceBookEventMgr {
public:
    static FaceBookEventMgr& Instance();

    void LogEvent(const std::string& name);
    // The value is the sum to add up.
    void LogEvent(const std::string& name, float value);
    // A purchase of 80 % of the price, in the product's currency, with "ContentID" = the product id.
    void LogOnPurchase(const StoreProduct& product);
    // "fb_mobile_content_view", then "viewAds", both valued at the impression's revenue.
    void LogAd(const AdImpressionData& impressionData);
};

// Starts the social service on its first frame and activates the app with it.
class FaceBookAppLink : public eng::Behaviour {
public:
    void Start() override;
};
