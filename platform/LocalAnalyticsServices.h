#pragma once
// The four analytics services as they run on a desktop: every event is kept in memory (tests and
// tools read it back) and appended to the launch's analytics file (AnalyticsFile); without a file
// they keep events in memory only. The buffered service writes its events only when told to send
// them (or when it shuts down, as the real one keeps them for its next send).
#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/AnalyticsServices.h"

// What the four stand-ins share: the service's name in the file, the events kept, the file.
class LocalAnalyticsLog {
public:
    LocalAnalyticsLog(std::string service, std::shared_ptr<AnalyticsFile> file);

    // A new event of this service, stamped with the game's clock.
    AnalyticsEvent Make(const std::string& name, AnalyticsParams params) const;
    // Kept in memory and appended to the file.
    void Record(AnalyticsEvent event);
    void Record(std::vector<AnalyticsEvent> events);
    std::vector<AnalyticsEvent> Events() const;

private:
    std::string service_;
    std::shared_ptr<AnalyticsFile> file_;
    mutable std::mutex mutex_;
    std::vector<AnalyticsEvent> events_;
};

class LocalAppAnalyticsService : public AppAnalyticsService {
public:
    explicit LocalAppAnalyticsService(std::shared_ptr<AnalyticsFile> file = nullptr);

    void LogEvent(const std::string& name) override;
    void LogEvent(const std::string& name, const std::string& paramName, const std::string& value) override;
    void LogEvent(const std::string& name, const AnalyticsParams& params) override;

    std::vector<AnalyticsEvent> Events() const { return log_.Events(); }

private:
    LocalAnalyticsLog log_;
};

class LocalBufferedAnalyticsService : public BufferedAnalyticsService {
public:
    explicit LocalBufferedAnalyticsService(std::shared_ptr<AnalyticsFile> file = nullptr);
    // Sends what is still kept.
    ~LocalBufferedAnalyticsService() override;

    // The key itself is not kept: a local service only needs to know it was started.
    void Activate(const std::string& apiKey) override;
    void ReportEvent(const std::string& name) override;
    void ReportEvent(const std::string& name, const AnalyticsParams& params) override;
    // Before activation the events stay kept: the service cannot send without its key.
    void SendEventsBuffer() override;

    bool Activated() const;
    bool HasKey() const;
    // Events sent so far, and events still kept.
    std::vector<AnalyticsEvent> Events() const { return log_.Events(); }
    std::vector<AnalyticsEvent> Buffered() const;

private:
    LocalAnalyticsLog log_;
    mutable std::mutex mutex_;
    std::vector<AnalyticsEvent> buffer_;
    bool activated_ = false;
    bool hasKey_ = false;
};

class LocalSocialService : public SocialService, public std::enable_shared_from_this<LocalSocialService> {
public:
    explicit LocalSocialService(std::shared_ptr<AnalyticsFile> file = nullptr, std::string appId = "");

    bool IsInitialized() const override;
    // Completes on the next frame (through eng::MainThread).
    void Init(std::function<void()> done) override;
    // Recorded as the event "activate_app".
    void ActivateApp() override;
    // Answers on the next frame; a desktop install came through no link, so the answer is empty.
    void FetchDeferredAppLinkData(std::function<void(const std::string& url)> done) override;
    // A value to add up comes first among the parameters, as "_valueToSum".
    void LogAppEvent(const std::string& name, std::optional<float> valueToSum,
                     const AnalyticsParams& params) override;
    // Recorded as the event "purchase" with "amount" and "currency" before the other parameters.
    void LogPurchase(float amount, const std::string& currency, const AnalyticsParams& params) override;

    const std::string& appId() const { return appId_; }
    std::vector<AnalyticsEvent> Events() const { return log_.Events(); }

private:
    LocalAnalyticsLog log_;
    std::string appId_;
    std::atomic<bool> initialized_{false};
};

class LocalGameAnalyticsService : public GameAnalyticsService {
public:
    explicit LocalGameAnalyticsService(std::shared_ptr<AnalyticsFile> file = nullptr);

    // Recorded under the identifier; the value, when there is one, comes first as "value".
    void NewDesignEvent(const std::string& eventId, std::optional<float> value,
                        const AnalyticsParams& customFields) override;
    // Recorded as "Start:level:stage" (the empty parts left out), with "score" when there is one.
    void NewProgressionEvent(GAProgressionStatus status, const std::string& progression01,
                             const std::string& progression02, std::optional<int> score) override;

    std::vector<AnalyticsEvent> Events() const { return log_.Events(); }

private:
    LocalAnalyticsLog log_;
};

namespace LocalAnalytics {
inline constexpr const char* kFileName = "analytics.jsonl";
// Installs the four stand-ins, all writing to one file; the buffered service is started with its key.
void InstallAll(const std::string& filePath, const std::string& bufferedKey, const std::string& socialAppId);
}  // namespace LocalAnalytics
