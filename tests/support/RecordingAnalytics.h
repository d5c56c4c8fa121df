#pragma once
// Recording stand-ins of the four analytics services for tests. Every call lands on one shared
// timeline in the order the game made it, as a short line and, for events, as the typed event:
//   "A fir_finish_total default=003"   app analytics     "B am_finish" / "B flush"   buffered
//   "C fb_finish" / "C purchase ..."   social            "D ga_level:win_003 value=725"  game analytics
// Parameters follow the name as name=value, in their order; numbers in their shortest form.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/AnalyticsServices.h"

struct AnalyticsTimeline {
    std::vector<std::string> lines;
    std::vector<AnalyticsEvent> events;  // service "A" to "D"

    void Add(const std::string& service, const std::string& name, const AnalyticsParams& params);
    void AddCall(const std::string& line) { lines.push_back(line); }
    void Clear();
    // The events of one service, in order.
    std::vector<AnalyticsEvent> Of(const std::string& service) const;
};

std::string AnalyticsValueText(const AnalyticsValue& value);

class RecordingAppAnalytics : public AppAnalyticsService {
public:
    explicit RecordingAppAnalytics(std::shared_ptr<AnalyticsTimeline> timeline)
        : timeline_(std::move(timeline)) {}
    void LogEvent(const std::string& name) override;
    void LogEvent(const std::string& name, const std::string& paramName, const std::string& value) override;
    void LogEvent(const std::string& name, const AnalyticsParams& params) override;

private:
    std::shared_ptr<AnalyticsTimeline> timeline_;
};

class RecordingBufferedAnalytics : public BufferedAnalyticsService {
public:
    explicit RecordingBufferedAnalytics(std::shared_ptr<AnalyticsTimeline> timeline)
        : timeline_(std::move(timeline)) {}
    void Activate(const std::string& apiKey) override;
    void ReportEvent(const std::string& name) override;
    void ReportEvent(const std::string& name, const AnalyticsParams& params) override;
    void SendEventsBuffer() override;

private:
    std::shared_ptr<AnalyticsTimeline> timeline_;
};

class RecordingSocial : public SocialService {
public:
    explicit RecordingSocial(std::shared_ptr<AnalyticsTimeline> timeline) : timeline_(std::move(timeline)) {}

    // Script: whether the service counts as started, and finishing a start the game asked for.
    void SetInitialized(bool initialized) { initialized_ = initialized; }
    bool HasPendingInit() const { return static_cast<bool>(pendingInit_); }
    void CompleteInit();
    // Answers the pending deep-link request.
    void AnswerDeferredLink(const std::string& url);

    bool IsInitialized() const override { return initialized_; }
    void Init(std::function<void()> done) override;
    void ActivateApp() override;
    void FetchDeferredAppLinkData(std::function<void(const std::string& url)> done) override;
    void LogAppEvent(const std::string& name, std::optional<float> valueToSum,
                     const AnalyticsParams& params) override;
    void LogPurchase(float amount, const std::string& currency, const AnalyticsParams& params) override;

private:
    std::shared_ptr<AnalyticsTimeline> timeline_;
    bool initialized_ = true;
    std::function<void()> pendingInit_;
    std::function<void(const std::string&)> pendingLink_;
};

class RecordingGameAnalytics : public GameAnalyticsService {
public:
    explicit RecordingGameAnalytics(std::shared_ptr<AnalyticsTimeline> timeline)
        : timeline_(std::move(timeline)) {}
    void NewDesignEvent(const std::string& eventId, std::optional<float> value,
                        const AnalyticsParams& customFields) override;
    void NewProgressionEvent(GAProgressionStatus status, const std::string& progression01,
                             const std::string& progression02, std::optional<int> score) override;

private:
    std::shared_ptr<AnalyticsTimeline> timeline_;
};

// The four fakes on one timeline, installed as the game's services when created.
struct RecordingAnalytics {
    RecordingAnalytics();

    std::shared_ptr<AnalyticsTimeline> timeline = std::make_shared<AnalyticsTimeline>();
    std::shared_ptr<RecordingAppAnalytics> app;
    std::shared_ptr<RecordingBufferedAnalytics> buffered;
    std::shared_ptr<RecordingSocial> social;
    std::shared_ptr<RecordingGameAnalytics> game;

    const std::vector<std::string>& Lines() const { return timeline->lines; }
    void Clear() { timeline->Clear(); }
};
