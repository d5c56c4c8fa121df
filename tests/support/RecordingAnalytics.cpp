/*
 * Turns calls on the four fake services into entries of the shared timeline that tests read back.
 * Events go through Add, which stores a text line and a typed copy; plain calls such as a flush go
 * through AddCall and leave a line alone, so positions in lines and events need not match.
 * RecordingSocial also holds the game's callbacks until a test answers them. Building a
 * RecordingAnalytics installs all four fakes.
 */
#include "tests/support/RecordingAnalytics.h"

#include <charconv>

namespace {

template <class F>
std::string Shortest(F value) {
    // to_chars writes no terminator, hence the string built up to end. Keeping F as the caller's
    // type matters: 0.1f prints as 0.1, but widened to double it would print as
    // 0.10000000149011612.
    char text[64];
    auto [end, ec] = std::to_chars(text, text + sizeof text, value);
    return ec == std::errc() ? std::string(text, end) : "?";
}

std::string Line(const std::string& service, const std::string& name, const AnalyticsParams& params) {
    std::string line = service + " " + name;
    for (const auto& param : params)
        line += " " + param.name + "=" + AnalyticsValueText(param.value);
    return line;
}

}  // namespace

std::string AnalyticsValueText(const AnalyticsValue& value) {
    if (auto* text = std::get_if<std::string>(&value)) return *text;
    if (auto* d = std::get_if<double>(&value)) return Shortest(*d);
    if (auto* f = std::get_if<float>(&value)) return Shortest(*f);
    // Reached once the other types are ruled out; std::get would throw for a further type added to
    // the variant without a branch here.
    return std::to_string(std::get<int64_t>(value));
}

void AnalyticsTimeline::Add(const std::string& service, const std::string& name,
                            const AnalyticsParams& params) {
    lines.push_back(Line(service, name, params));
    events.push_back(AnalyticsEvent{service, name, params, eng::Clock::Now()});
}

void AnalyticsTimeline::Clear() {
    lines.clear();
    events.clear();
}

std::vector<AnalyticsEvent> AnalyticsTimeline::Of(const std::string& service) const {
    std::vector<AnalyticsEvent> out;
    for (const auto& event : events)
        if (event.service == service) out.push_back(event);
    return out;
}

// ---- A

void RecordingAppAnalytics::LogEvent(const std::string& name) {
    timeline_->Add("A", name, {});
}
void RecordingAppAnalytics::LogEvent(const std::string& name, const std::string& paramName,
                                     const std::string& value) {
    timeline_->Add("A", name, {{paramName, value}});
}
void RecordingAppAnalytics::LogEvent(const std::string& name, const AnalyticsParams& params) {
    timeline_->Add("A", name, params);
}

// ---- B

void RecordingBufferedAnalytics::Activate(const std::string& /*apiKey*/) {
    // The key is left out of the line, so a test can see that activation happened but not with
    // what key.
    timeline_->AddCall("B activate");
}
void RecordingBufferedAnalytics::ReportEvent(const std::string& name) {
    timeline_->Add("B", name, {});
}
void RecordingBufferedAnalytics::ReportEvent(const std::string& name, const AnalyticsParams& params) {
    timeline_->Add("B", name, params);
}
void RecordingBufferedAnalytics::SendEventsBuffer() {
    timeline_->AddCall("B flush");
}

// ---- C

void RecordingSocial::CompleteInit() {
    // The callback is moved out and the member emptied before the call, so a callback that calls
    // Init again leaves its new request pending instead of having it wiped. The flag goes up
    // first, so the callback already sees IsInitialized as true.
    auto done = std::move(pendingInit_);
    pendingInit_ = nullptr;
    initialized_ = true;
    if (done) done();
}

void RecordingSocial::AnswerDeferredLink(const std::string& url) {
    auto done = std::move(pendingLink_);
    pendingLink_ = nullptr;
    if (done) done(url);
}

void RecordingSocial::Init(std::function<void()> done) {
    timeline_->AddCall("C init");
    // Nothing is answered here; a second Init before CompleteInit replaces the first callback.
    pendingInit_ = std::move(done);
}

void RecordingSocial::ActivateApp() {
    timeline_->AddCall("C activate");
}

void RecordingSocial::FetchDeferredAppLinkData(std::function<void(const std::string& url)> done) {
    timeline_->AddCall("C deferred link");
    pendingLink_ = std::move(done);
}

void RecordingSocial::LogAppEvent(const std::string& name, std::optional<float> valueToSum,
                                  const AnalyticsParams& params) {
    AnalyticsParams all;
    // An absent value adds no parameter, which keeps it distinct from a value of 0.
    if (valueToSum) all.push_back({"value", *valueToSum});
    all.insert(all.end(), params.begin(), params.end());
    timeline_->Add("C", name, all);
}

void RecordingSocial::LogPurchase(float amount, const std::string& currency, const AnalyticsParams& params) {
    AnalyticsParams all{{"amount", amount}, {"currency", currency}};
    all.insert(all.end(), params.begin(), params.end());
    timeline_->Add("C", "purchase", all);
}

// ---- D

void RecordingGameAnalytics::NewDesignEvent(const std::string& eventId, std::optional<float> value,
                                            const AnalyticsParams& customFields) {
    AnalyticsParams all;
    if (value) all.push_back({"value", *value});
    all.insert(all.end(), customFields.begin(), customFields.end());
    timeline_->Add("D", eventId, all);
}

void RecordingGameAnalytics::NewProgressionEvent(GAProgressionStatus status, const std::string& progression01,
                                                 const std::string& progression02, std::optional<int> score) {
    // The status is recorded as the enum's number, widened to the int64_t that the variant holds.
    AnalyticsParams params{
        {"status", int64_t{static_cast<int>(status)}}, {"p1", progression01}, {"p2", progression02}};
    if (score) params.push_back({"score", int64_t{*score}});
    timeline_->Add("D", "progression", params);
}

// ---- all four

RecordingAnalytics::RecordingAnalytics()
    : app(std::make_shared<RecordingAppAnalytics>(timeline)),
      buffered(std::make_shared<RecordingBufferedAnalytics>(timeline)),
      social(std::make_shared<RecordingSocial>(timeline)),
      game(std::make_shared<RecordingGameAnalytics>(timeline)) {
    // The timeline is declared before the fakes in the struct, so it was already built when the
    // initialisers above passed it on.
    AppAnalyticsService::Install(app);
    BufferedAnalyticsService::Install(buffered);
    SocialService::Install(social);
    GameAnalyticsService::Install(game);
}
