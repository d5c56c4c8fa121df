#include "platform/AnalyticsServices.h"

#include "platform/LocalAnalyticsServices.h"
#include "platform/ServiceSlot.h"

// Until the launch installs its own, every service is a local stand-in that keeps its events in
// memory only, so code that runs without a launch (tools, tests) writes no file anywhere.

std::shared_ptr<AppAnalyticsService> AppAnalyticsService::Current() {
    return ServiceSlot<AppAnalyticsService>::Get(
        [] { return std::shared_ptr<AppAnalyticsService>(std::make_shared<LocalAppAnalyticsService>()); });
}
void AppAnalyticsService::Install(std::shared_ptr<AppAnalyticsService> service) {
    ServiceSlot<AppAnalyticsService>::Set(std::move(service));
}

std::shared_ptr<BufferedAnalyticsService> BufferedAnalyticsService::Current() {
    return ServiceSlot<BufferedAnalyticsService>::Get([] {
        auto local = std::make_shared<LocalBufferedAnalyticsService>();
        local->Activate("");
        return std::shared_ptr<BufferedAnalyticsService>(local);
    });
}
void BufferedAnalyticsService::Install(std::shared_ptr<BufferedAnalyticsService> service) {
    ServiceSlot<BufferedAnalyticsService>::Set(std::move(service));
}

std::shared_ptr<SocialService> SocialService::Current() {
    return ServiceSlot<SocialService>::Get(
        [] { return std::shared_ptr<SocialService>(std::make_shared<LocalSocialService>()); });
}
void SocialService::Install(std::shared_ptr<SocialService> service) {
    ServiceSlot<SocialService>::Set(std::move(service));
}

std::shared_ptr<GameAnalyticsService> GameAnalyticsService::Current() {
    return ServiceSlot<GameAnalyticsService>::Get(
        [] { return std::shared_ptr<GameAnalyticsService>(std::make_shared<LocalGameAnalyticsService>()); });
}
void GameAnalyticsService::Install(std::shared_ptr<GameAnalyticsService> service) {
    ServiceSlot<GameAnalyticsService>::Set(std::move(service));
}

std::string_view AdRevenueTypeName(AdRevenueType type) {
    switch (type) {
        case AdRevenueType::Banner:
            return "Banner";
        case AdRevenueType::Rewarded:
            return "Rewarded";
        case AdRevenueType::Interstitial:
            return "Interstitial";
        case AdRevenueType::Mrec:
            return "Mrec";
        case AdRevenueType::Other:
            return "Other";
    }
    // A value outside the enum is reported as "Other", the same as AdRevenueType::Other, so the ad
    // type is never empty.
    return "Other";
}

// Flattens the record into nine named parameters, with the ad type converted to its text name.
// Their order matters because AnalyticsParams is a list that keeps it.
void BufferedAnalyticsService::ReportAdRevenue(const AdRevenueRecord& r) {
    AnalyticsParams params{{"revenue", r.revenue},
                           {"currency", r.currency},
                           {"adType", std::string(AdRevenueTypeName(r.adType))},
                           {"adNetwork", r.adNetwork},
                           {"adUnitId", r.adUnitId},
                           {"adUnitName", r.adUnitName},
                           {"adPlacementId", r.adPlacementId},
                           {"adPlacementName", r.adPlacementName},
                           {"precision", r.precision}};
    // The payload is added last and only when present, so an event has nine or ten parameters.
    if (r.payload) params.push_back({"payload", *r.payload});
    // ReportEvent is virtual, so revenue takes the same route as other events in whichever service
    // is installed.
    ReportEvent("ad_revenue", params);
}
