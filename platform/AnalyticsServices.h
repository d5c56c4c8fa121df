#pragma once
// The four analytics services the game reports to, as the game sees them:
// - AppAnalyticsService: the app-analytics service that also serves remote settings;
// - BufferedAnalyticsService: the second app-analytics service, which keeps events until told to send;
// - SocialService: the social network's app events, start-up and deferred deep links;
// - GameAnalyticsService: design and progression events.
// Each is reached through Current(): a local stand-in unless another was installed (the launch
// installs configured stand-ins, tests install recording fakes). All calls come from the main thread.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/AnalyticsEvent.h"

class AppAnalyticsService {
public:
    // The service's standard parameter names.
    static constexpr const char* kParameterValue = "value";
    static constexpr const char* kParameterPrice = "price";
    static constexpr const char* kParameterCurrency = "currency";

    virtual ~AppAnalyticsService() = default;
    virtual void LogEvent(const std::string& name) = 0;
    virtual void LogEvent(const std::string& name, const std::string& paramName,
                          const std::string& value) = 0;
    // Parameters are text or double.
    virtual void LogEvent(const std::string& name, const AnalyticsParams& params) = 0;

    static std::shared_ptr<AppAnalyticsService> Current();
    static void Install(std::shared_ptr<AppAnalyticsService> service);
};

// The ad types the buffered service's revenue report knows.
enum class AdRevenueType { Banner, Rewarded, Interstitial, Mrec, Other };
std::string_view AdRevenueTypeName(AdRevenueType type);

// One paid ad impression as the buffered service's revenue report takes it.
struct AdRevenueRecord {
    double revenue = 0;
    std::string currency;
    AdRevenueType adType = AdRevenueType::Other;
    std::string adNetwork;
    std::string adUnitId;
    std::string adUnitName;
    std::string adPlacementId;
    std::string adPlacementName;
    std::string precision;
    std::optional<std::string> payload;
};

class BufferedAnalyticsService {
public:
    virtual ~BufferedAnalyticsService() = default;
    // Starts the service with its key (a setting of the build).
    virtual void Activate(const std::string& apiKey) = 0;
    virtual void ReportEvent(const std::string& name) = 0;
    // Parameters are text.
    virtual void ReportEvent(const std::string& name, const AnalyticsParams& params) = 0;
    // Sends the events kept so far, now.
    virtual void SendEventsBuffer() = 0;
    // Kept and sent like an event: "ad_revenue" with the record's fields in their order.
    virtual void ReportAdRevenue(const AdRevenueRecord& record);

    static std::shared_ptr<BufferedAnalyticsService> Current();
    static void Install(std::shared_ptr<BufferedAnalyticsService> service);
};

class SocialService {
public:
    virtual ~SocialService() = default;
    virtual bool IsInitialized() const = 0;
    // Completes later (never inside the call); done runs on the main thread.
    virtual void Init(std::function<void()> done) = 0;
    virtual void ActivateApp() = 0;
    // Answers later with the deep link the app was installed through, or empty text.
    virtual void FetchDeferredAppLinkData(std::function<void(const std::string& url)> done) = 0;
    virtual void LogAppEvent(const std::string& name, std::optional<float> valueToSum,
                             const AnalyticsParams& params) = 0;
    virtual void LogPurchase(float amount, const std::string& currency, const AnalyticsParams& params) = 0;

    static std::shared_ptr<SocialService> Current();
    static void Install(std::shared_ptr<SocialService> service);
};

enum class GAProgressionStatus { Undefined = 0, Start = 1, Complete = 2, Fail = 3 };

class GameAnalyticsService {
public:
    virtual ~GameAnalyticsService() = default;
    // Starts the service at launch; the local stand-in only notes it.
    virtual void Initialize() { initialized_ = true; }
    bool initialized() const { return initialized_; }
    // From then on ad impressions (revenue) reach the service as well.
    virtual void SubscribeToAdImpressions() { impressions_ = true; }
    bool subscribedToAdImpressions() const { return impressions_; }
    // eventId is the ":"-joined identifier of the design event.
    virtual void NewDesignEvent(const std::string& eventId, std::optional<float> value,
                                const AnalyticsParams& customFields) = 0;
    virtual void NewProgressionEvent(GAProgressionStatus status, const std::string& progression01,
                                     const std::string& progression02, std::optional<int> score) = 0;

    static std::shared_ptr<GameAnalyticsService> Current();
    static void Install(std::shared_ptr<GameAnalyticsService> service);

private:
    bool initialized_ = false;
    bool impressions_ = false;
};
