/*
 * Turns the calls of four analytics services into AnalyticsEvent records. Each service owns a
 * LocalAnalyticsLog that stamps events with its service name, appends them to a file the services
 * can share and keeps its own list in memory. The app, social and game services record at once,
 * while the buffered one collects events until SendEventsBuffer is called on an activated service.
 * The social service also answers two requests through the main thread's queue. InstallAll creates
 * the services over one file and installs them.
 */
#include "platform/LocalAnalyticsServices.h"

#include "engine/core/MainThread.h"

namespace {

std::string ProgressionStatusName(GAProgressionStatus status) {
    switch (status) {
        case GAProgressionStatus::Start:
            return "Start";
        case GAProgressionStatus::Complete:
            return "Complete";
        case GAProgressionStatus::Fail:
            return "Fail";
        case GAProgressionStatus::Undefined:
            break;
    }
    return "Undefined";
}

}  // namespace

// ---- shared log

LocalAnalyticsLog::LocalAnalyticsLog(std::string service, std::shared_ptr<AnalyticsFile> file)
    : service_(std::move(service)), file_(std::move(file)) {}

// Takes the time now but stores nothing, so an event that waits in a buffer keeps the time it was
// reported, not the time it was sent.
AnalyticsEvent LocalAnalyticsLog::Make(const std::string& name, AnalyticsParams params) const {
    return AnalyticsEvent{service_, name, std::move(params), eng::Clock::Now()};
}

// Wraps the event in a list so that single events and batches take the same path through the
// overload below.
void LocalAnalyticsLog::Record(AnalyticsEvent event) {
    std::vector<AnalyticsEvent> one;
    one.push_back(std::move(event));
    Record(std::move(one));
}

void LocalAnalyticsLog::Record(std::vector<AnalyticsEvent> events) {
    if (events.empty()) return;
    // The file may fail (full disk, read-only folder): the events are kept in memory all the same.
    if (file_) file_->Append(events);
    // The append above has to come first, because the loop below moves the events out of the list.
    // The lock covers only events_, so reading Events does not wait for the file. Without a file
    // the events are kept in memory only.
    std::lock_guard lock(mutex_);
    for (auto& event : events)
        events_.push_back(std::move(event));
}

std::vector<AnalyticsEvent> LocalAnalyticsLog::Events() const {
    // Returns a copy made under the lock, so the caller can walk it while other threads go on
    // recording.
    std::lock_guard lock(mutex_);
    return events_;
}

// ---- app analytics

LocalAppAnalyticsService::LocalAppAnalyticsService(std::shared_ptr<AnalyticsFile> file)
    : log_("app", std::move(file)) {}

void LocalAppAnalyticsService::LogEvent(const std::string& name) {
    log_.Record(log_.Make(name, {}));
}

void LocalAppAnalyticsService::LogEvent(const std::string& name, const std::string& paramName,
                                        const std::string& value) {
    log_.Record(log_.Make(name, {{paramName, value}}));
}

void LocalAppAnalyticsService::LogEvent(const std::string& name, const AnalyticsParams& params) {
    log_.Record(log_.Make(name, params));
}

// ---- buffered analytics

LocalBufferedAnalyticsService::LocalBufferedAnalyticsService(std::shared_ptr<AnalyticsFile> file)
    : log_("buffered", std::move(file)) {}

LocalBufferedAnalyticsService::~LocalBufferedAnalyticsService() {
    // Sends what is still buffered when the service goes away. If Activate was never called,
    // SendEventsBuffer returns early and those events are lost with the object.
    SendEventsBuffer();
}

void LocalBufferedAnalyticsService::Activate(const std::string& apiKey) {
    std::lock_guard lock(mutex_);
    // An empty key activates the service too; hasKey_ only remembers whether there was one, and
    // the key itself is not stored. Events reported earlier stay in the buffer until the next
    // SendEventsBuffer.
    activated_ = true;
    hasKey_ = !apiKey.empty();
}

void LocalBufferedAnalyticsService::ReportEvent(const std::string& name) {
    ReportEvent(name, {});
}

void LocalBufferedAnalyticsService::ReportEvent(const std::string& name, const AnalyticsParams& params) {
    // Made before the lock is taken, which stamps the moment of the call and keeps the locked part
    // down to the push.
    AnalyticsEvent event = log_.Make(name, params);
    std::lock_guard lock(mutex_);
    buffer_.push_back(std::move(event));
}

void LocalBufferedAnalyticsService::SendEventsBuffer() {
    std::vector<AnalyticsEvent> send;
    {
        std::lock_guard lock(mutex_);
        // Before activation the buffer is left as it is, so early events are delayed, not dropped.
        if (!activated_) return;
        send.swap(buffer_);
    }
    // Recording happens after the lock is released, so other threads can report events while the
    // file is written. A second call with nothing new passes an empty list, which Record ignores.
    log_.Record(std::move(send));
}

bool LocalBufferedAnalyticsService::Activated() const {
    std::lock_guard lock(mutex_);
    return activated_;
}

bool LocalBufferedAnalyticsService::HasKey() const {
    std::lock_guard lock(mutex_);
    return hasKey_;
}

std::vector<AnalyticsEvent> LocalBufferedAnalyticsService::Buffered() const {
    std::lock_guard lock(mutex_);
    return buffer_;
}

// ---- social

LocalSocialService::LocalSocialService(std::shared_ptr<AnalyticsFile> file, std::string appId)
    : log_("social", std::move(file)), appId_(std::move(appId)) {}

bool LocalSocialService::IsInitialized() const {
    return initialized_;
}

void LocalSocialService::Init(std::function<void()> done) {
    // A weak pointer keeps the posted task from prolonging the service's life. It needs the
    // service to be owned by a shared_ptr; otherwise the lock fails and done is never called.
    std::weak_ptr<LocalSocialService> weak = weak_from_this();
    eng::MainThread::Post([weak, done = std::move(done)] {
        auto self = weak.lock();
        if (!self) return;  // a new game replaced this service meanwhile
        // Set before done runs, so the callback already sees IsInitialized return true.
        self->initialized_ = true;
        if (done) done();
    });
}

void LocalSocialService::ActivateApp() {
    log_.Record(log_.Make("activate_app", {}));
}

void LocalSocialService::FetchDeferredAppLinkData(std::function<void(const std::string& url)> done) {
    std::weak_ptr<LocalSocialService> weak = weak_from_this();
    eng::MainThread::Post([weak, done = std::move(done)] {
        if (weak.lock() && done) done(std::string());
    });
}

void LocalSocialService::LogAppEvent(const std::string& name, std::optional<float> valueToSum,
                                     const AnalyticsParams& params) {
    AnalyticsParams all;
    // The sum is added only when given, so a missing value leaves no entry while 0 is recorded as
    // 0. It goes ahead of the caller's parameters, which keep their order: 2.5 with a level
    // parameter gives _valueToSum, then level.
    if (valueToSum) all.push_back({"_valueToSum", *valueToSum});
    all.insert(all.end(), params.begin(), params.end());
    log_.Record(log_.Make(name, std::move(all)));
}

void LocalSocialService::LogPurchase(float amount, const std::string& currency,
                                     const AnalyticsParams& params) {
    AnalyticsParams all{{"amount", amount}, {"currency", currency}};
    // The caller's parameters are appended as they are; one that is also named amount does not
    // replace the entry above.
    all.insert(all.end(), params.begin(), params.end());
    log_.Record(log_.Make("purchase", std::move(all)));
}

// ---- game analytics

LocalGameAnalyticsService::LocalGameAnalyticsService(std::shared_ptr<AnalyticsFile> file)
    : log_("game", std::move(file)) {}

void LocalGameAnalyticsService::NewDesignEvent(const std::string& eventId, std::optional<float> value,
                                               const AnalyticsParams& customFields) {
    AnalyticsParams all;
    if (value) all.push_back({"value", *value});
    all.insert(all.end(), customFields.begin(), customFields.end());
    log_.Record(log_.Make(eventId, std::move(all)));
}

void LocalGameAnalyticsService::NewProgressionEvent(GAProgressionStatus status,
                                                    const std::string& progression01,
                                                    const std::string& progression02,
                                                    std::optional<int> score) {
    std::string name = ProgressionStatusName(status);
    // Empty parts are skipped together with their colon: Start with "world1" and "level3" gives
    // "Start:world1:level3", and Fail with an empty first part gives "Fail:level3".
    for (const std::string* part : {&progression01, &progression02})
        if (!part->empty()) name += ":" + *part;
    AnalyticsParams params;
    // The test is for presence, not value, so a score of 0 is recorded.
    if (score) params.push_back({"score", int64_t{*score}});
    log_.Record(log_.Make(name, std::move(params)));
}

// ---- launch

void LocalAnalytics::InstallAll(const std::string& filePath, const std::string& bufferedKey,
                                const std::string& socialAppId) {
    // The services hold this one file object through shared pointers, so it lives until the last
    // of them lets go.
    auto file = std::make_shared<AnalyticsFile>(filePath);
    AppAnalyticsService::Install(std::make_shared<LocalAppAnalyticsService>(file));
    auto buffered = std::make_shared<LocalBufferedAnalyticsService>(file);
    // Activated before it is installed, so events sent through the installed service are not held
    // back.
    buffered->Activate(bufferedKey);
    BufferedAnalyticsService::Install(buffered);
    SocialService::Install(std::make_shared<LocalSocialService>(file, socialAppId));
    GameAnalyticsService::Install(std::make_shared<LocalGameAnalyticsService>(file));
}
