/*
 * Logs the game's requests as strings and keeps each ad unit's state in maps and sets keyed by
 * unit id. Requests from the game only change that state; the callbacks stored by SetCallbacks run
 * when a test calls a report method such as FillLoad or Hidden. A full-screen ad becomes ready in
 * FillLoad and is used up by Show, while a view needs CreateView before Show can make it visible.
 */
#include "tests/support/FakeAdMediationService.h"

#include <algorithm>

void FakeAdMediationService::Initialize(const std::string& key, std::function<void()> initialised) {
    calls.push_back("init");
    serviceKey = key;
    // An empty callback is dropped here, so ReportInitialised can call each entry unchecked.
    if (initialised) initialised_.push_back(std::move(initialised));
}

void FakeAdMediationService::SetCallbacks(const std::string& adUnitId, AdUnitCallbacks callbacks) {
    callbacks_[adUnitId] = std::move(callbacks);
}

void FakeAdMediationService::Load(AdFormat, const std::string& adUnitId) {
    calls.push_back("load " + adUnitId);
}

void FakeAdMediationService::Show(const std::string& adUnitId) {
    calls.push_back("show " + adUnitId);
    // Having a position is what marks a unit as a view; its readiness is left alone.
    if (position_.count(adUnitId)) {
        visible_.insert(adUnitId);
        return;
    }
    ready_.erase(adUnitId);  // a shown full-screen ad is used up
}

// The position stays, so a later Show makes the view visible again without another CreateView.
void FakeAdMediationService::Hide(const std::string& adUnitId) {
    calls.push_back("hide " + adUnitId);
    visible_.erase(adUnitId);
}

void FakeAdMediationService::CreateView(AdFormat, const std::string& adUnitId, AdViewPosition position) {
    calls.push_back("create " + adUnitId);
    position_[adUnitId] = position;
}

void FakeAdMediationService::SetViewBackgroundColor(const std::string& adUnitId, const eng::Color& color) {
    background_[adUnitId] = color;
}

void FakeAdMediationService::ReportInitialised() {
    initialized_ = true;
    // Looping over a copy lets a callback call Initialize again; what it adds waits for the next
    // report.
    auto waiting = initialised_;
    for (auto& done : waiting)
        done();
}

// Null for a unit without callbacks, which turns its reports into no-ops.
const AdUnitCallbacks* FakeAdMediationService::CallbacksOf(const std::string& unit) const {
    auto it = callbacks_.find(unit);
    return it == callbacks_.end() ? nullptr : &it->second;
}

// Each report copies the unit's callbacks first: a callback may replace them.
#define FAKE_ADS_REPORT(field, ...)                          \
    do {                                                     \
        const AdUnitCallbacks* found = CallbacksOf(unit);    \
        if (!found) return;                                  \
        AdUnitCallbacks c = *found;                          \
        if (c.field) c.field(unit __VA_OPT__(, ) __VA_ARGS__); \
    } while (0)

void FakeAdMediationService::FillLoad(const std::string& unit) {
    // Marked before reporting, so a loaded callback that calls Show finds the ad ready and can use
    // it up.
    ready_.insert(unit);
    FAKE_ADS_REPORT(loaded);
}

void FakeAdMediationService::FailLoad(const std::string& unit, int code) {
    ready_.erase(unit);
    FAKE_ADS_REPORT(loadFailed, AdError{code, "no fill"});
}

void FakeAdMediationService::Displayed(const std::string& unit) {
    FAKE_ADS_REPORT(displayed);
}

void FakeAdMediationService::DisplayFailed(const std::string& unit) {
    FAKE_ADS_REPORT(displayFailed, AdError{-23, "no ad is loaded"});
}

void FakeAdMediationService::Reward(const std::string& unit) {
    FAKE_ADS_REPORT(rewardReceived, AdReward{"reward", 1});
}

void FakeAdMediationService::Hidden(const std::string& unit) {
    FAKE_ADS_REPORT(hidden);
}

void FakeAdMediationService::Clicked(const std::string& unit) {
    FAKE_ADS_REPORT(clicked);
}

void FakeAdMediationService::Revenue(const std::string& unit, const AdImpressionData& impression) {
    FAKE_ADS_REPORT(revenuePaid, impression);
}

#undef FAKE_ADS_REPORT

// Callbacks are looked up anew for each report, so ones replaced during Displayed receive Hidden.
void FakeAdMediationService::PlayShown(const std::string& unit, bool reward, bool rewardFirst) {
    Displayed(unit);
    if (reward && rewardFirst) Reward(unit);
    Hidden(unit);
    if (reward && !rewardFirst) Reward(unit);
}

// Matches whole entries: "load a" counts loads of unit a, while "load" alone matches none.
int FakeAdMediationService::Count(const std::string& call) const {
    return static_cast<int>(std::count(calls.begin(), calls.end(), call));
}

eng::Color FakeAdMediationService::Background(const std::string& unit) const {
    auto it = background_.find(unit);
    return it == background_.end() ? eng::Color() : it->second;
}

// BottomCenter is also the answer for a unit never created, so it doesn't prove a view exists.
AdViewPosition FakeAdMediationService::Position(const std::string& unit) const {
    auto it = position_.find(unit);
    return it == position_.end() ? AdViewPosition::BottomCenter : it->second;
}
