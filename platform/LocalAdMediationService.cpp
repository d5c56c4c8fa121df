/*
 * Plays the ad service as a small state machine per ad unit, moved on by Tick once a frame. Public
 * calls change a unit's state and queue their outcome through Emit; Tick then finishes loads,
 * times the shown ad and delivers the queue, so no game callback runs inside the call that caused
 * it. A full-screen unit goes from Idle to Loading to Ready and back to Idle when shown, while a
 * view stays Ready. The state has no lock and belongs to the main thread, and the object must be
 * owned by a shared_ptr for its frame hook to work.
 */
#include "platform/LocalAdMediationService.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace {
enum ErrorCode { kNotInitialised = -1, kNoFill = 204, kNotReady = -23, kWrongUnit = -5, kAdOnScreen = -24 };
}

double LocalAdMediationService::RevenueOf(AdFormat format) {
    switch (format) {
        case AdFormat::Banner:
            return 0.0004;
        case AdFormat::Mrec:
            return 0.0008;
        case AdFormat::Interstitial:
            return 0.008;
        case AdFormat::Rewarded:
            return 0.012;
        case AdFormat::AppOpen:
            return 0.005;
    }
    return 0;
}

double LocalAdMediationService::Now() {
    return eng::Time::realtimeSinceStartup();
}

double LocalAdMediationService::CountdownOf(AdFormat format) {
    return format == AdFormat::Rewarded ? kRewardedCountdownSeconds : 0.0;
}

// Called first by the methods that start a timer or queue a callback, because without a hook in
// the current game nothing would deliver them. Repeated calls cost little: Ensure returns at once
// while the game is the same. The lambda may hold a bare this, since the hook locks the weak owner
// before it ticks.
void LocalAdMediationService::Wake() {
    pump_.Ensure(weak_from_this(), [this] { Tick(); });
}

void LocalAdMediationService::Initialize(const std::string& /*serviceKey*/,
                                         std::function<void()> initialised) {
    Wake();
    if (initialised) initialisedWaiting_.push_back(std::move(initialised));
    // Only the first call starts the clock. Later calls just add their callback to the waiting
    // list, and one made after initialisation is answered on the next Tick.
    if (initializeDoneAt_ < 0) initializeDoneAt_ = Now() + kInitializeSeconds;
}

void LocalAdMediationService::SetCallbacks(const std::string& adUnitId, AdUnitCallbacks callbacks) {
    units_[adUnitId].callbacks = std::move(callbacks);
}

void LocalAdMediationService::Load(AdFormat format, const std::string& adUnitId) {
    Wake();
    Unit& unit = units_[adUnitId];
    // A full-screen unit becomes known, and gets its format, at its first load. A view must come
    // through CreateView first. SetCallbacks may already have made the map entry, which is why the
    // flag is tested and not the entry's presence.
    if (!unit.known) {
        if (!IsFullScreen(format)) {
            Emit(adUnitId, [](const AdUnitCallbacks& c, const std::string& id) {
                if (c.loadFailed) c.loadFailed(id, {kWrongUnit, "the view unit was not created"});
            });
            return;
        }
        unit.known = true;
        unit.format = format;
    }
    if (unit.format != format) {
        Emit(adUnitId, [format = unit.format](const AdUnitCallbacks& c, const std::string& id) {
            std::string message = "the unit is a " + std::string(AdFormatName(format)) + " unit";
            if (c.loadFailed) c.loadFailed(id, {kWrongUnit, message});
        });
        return;
    }
    if (!initialized_) {
        Emit(adUnitId, [](const AdUnitCallbacks& c, const std::string& id) {
            if (c.loadFailed) c.loadFailed(id, {kNotInitialised, "the ad service is not initialised"});
        });
        return;
    }
    // A repeated load is dropped without a callback. For example, a load at 12.0 s ends on the
    // first Tick at or after 13.0 s, and a second call at 12.5 s does not move that time.
    if (unit.state != UnitState::Idle) return;  // loading already, or holding an ad
    unit.state = UnitState::Loading;
    unit.loadDoneAt = Now() + kLoadSeconds;
}

bool LocalAdMediationService::IsReady(const std::string& adUnitId) const {
    auto it = units_.find(adUnitId);
    return it != units_.end() && it->second.state == UnitState::Ready;
}

void LocalAdMediationService::Show(const std::string& adUnitId) {
    Wake();
    auto it = units_.find(adUnitId);
    if (it == units_.end() || !it->second.known) {
        eng::Log::Warning("ads: show of the unknown ad unit " + adUnitId);
        Emit(adUnitId, [](const AdUnitCallbacks& c, const std::string& id) {
            if (c.displayFailed) c.displayFailed(id, {kNotReady, "no ad is loaded"});
        });
        return;
    }
    Unit& unit = it->second;
    // A view can be shown before its ad has arrived: visible is remembered and TickLoads pays the
    // impression when the load ends. Hiding and showing the same ad again does not pay twice.
    if (unit.isView) {
        unit.visible = true;
        if (unit.state == UnitState::Ready && !unit.impressionPaid) PayImpression(adUnitId, unit.format);
        return;
    }
    if (unit.state != UnitState::Ready || showing_) {
        // Busy means this unit's ad is loaded but another one is on the screen. The unit stays
        // Ready in that case, so its ad is not used up and can be shown later.
        const bool busy = unit.state == UnitState::Ready;
        Emit(adUnitId, [busy](const AdUnitCallbacks& c, const std::string& id) {
            if (!c.displayFailed) return;
            c.displayFailed(id, busy ? AdError{kAdOnScreen, "another ad is on the screen"}
                                     : AdError{kNotReady, "no ad is loaded"});
        });
        return;
    }
    unit.state = UnitState::Idle;  // a shown ad is used up
    showing_ = Showing{adUnitId, unit.format, Now(), false};
    Emit(adUnitId, [](const AdUnitCallbacks& c, const std::string& id) {
        if (c.displayed) c.displayed(id);
    });
    PayImpression(adUnitId, unit.format);
}

void LocalAdMediationService::Hide(const std::string& adUnitId) {
    auto it = units_.find(adUnitId);
    if (it != units_.end() && it->second.isView) it->second.visible = false;
}

void LocalAdMediationService::CreateView(AdFormat format, const std::string& adUnitId,
                                         AdViewPosition position) {
    if (IsFullScreen(format)) {
        eng::Log::Warning("ads: " + std::string(AdFormatName(format)) + " unit " + adUnitId +
                          " is not a view");
        return;
    }
    Unit& unit = units_[adUnitId];
    // Must be set before Load below, which refuses a view unit that is not yet known.
    unit.known = true;
    unit.isView = true;
    unit.format = format;
    unit.position = position;
    Load(format, adUnitId);
}

void LocalAdMediationService::SetViewBackgroundColor(const std::string& adUnitId, const eng::Color& color) {
    // Creates the entry if needed, so a colour set before CreateView is kept: CreateView does not
    // touch the background.
    units_[adUnitId].background = color;
}

std::optional<LocalAdMediationService::ShownAd> LocalAdMediationService::Shown() const {
    if (!showing_) return std::nullopt;
    // A rewarded ad shown at 10.0 s has 3.0 s left at 12.0 s, and 0 from 15.0 s on. Other formats
    // have no countdown and give 0 at once.
    double left = std::max(0.0, showing_->shownAt + CountdownOf(showing_->format) - Now());
    return ShownAd{showing_->adUnitId, showing_->format, left, showing_->rewarded};
}

std::vector<LocalAdMediationService::ShownView> LocalAdMediationService::ShownViews() const {
    std::vector<ShownView> views;
    for (const auto& [id, unit] : units_)
        if (unit.isView && unit.visible && unit.state == UnitState::Ready)
            views.push_back({id, unit.format, unit.position, unit.background});
    return views;
}

void LocalAdMediationService::CloseShownAd() {
    if (!showing_) return;
    Wake();
    // A close in the same instant the countdown ran out still pays: the reward is due first.
    PayRewardIfDue(Now());
    EndShown();
}

void LocalAdMediationService::Click(const std::string& adUnitId) {
    Wake();
    Emit(adUnitId, [](const AdUnitCallbacks& c, const std::string& id) {
        if (c.clicked) c.clicked(id);
    });
}

void LocalAdMediationService::Tick() {
    const double now = Now();
    if (!initialized_ && initializeDoneAt_ >= 0 && now >= initializeDoneAt_) initialized_ = true;
    if (initialized_) {
        // Moved into the queue before loads and the shown ad are looked at, so the game hears of
        // the initialisation ahead of anything those add in this frame.
        for (auto& done : initialisedWaiting_)
            events_.push_back(std::move(done));
        initialisedWaiting_.clear();
    }
    TickLoads(now);
    TickShown(now);
    // What the game does in a callback (a new load, a new show) is answered on a later frame.
    std::deque<std::function<void()>> due;
    // Swapping the queue out also keeps the loop valid, since a callback may append to events_
    // while it runs.
    due.swap(events_);
    for (auto& event : due)
        event();
}

void LocalAdMediationService::TickLoads(double now) {
    for (auto& [id, unit] : units_) {
        if (unit.state != UnitState::Loading || now < unit.loadDoneAt) continue;
        // The failure count is spent when a load ends, not when it is asked for, so a load already
        // running can be the one that fails. When several end in the same frame, the map's order
        // by unit id decides which fail first.
        if (failLoads_ > 0) {
            --failLoads_;
            unit.state = UnitState::Idle;
            Emit(id, [](const AdUnitCallbacks& c, const std::string& id) {
                if (c.loadFailed) c.loadFailed(id, {kNoFill, "no fill"});
            });
            continue;
        }
        unit.state = UnitState::Ready;
        unit.impressionPaid = false;
        Emit(id, [](const AdUnitCallbacks& c, const std::string& id) {
            if (c.loaded) c.loaded(id);
        });
        if (unit.isView && unit.visible) PayImpression(id, unit.format);
    }
}

void LocalAdMediationService::TickShown(double now) {
    if (!showing_) return;
    PayRewardIfDue(now);
    // Gives a rewarded ad max(5.0, 1.0) = 5 s and an interstitial max(0, 1.0) = 1 s. At 5 s the
    // reward above is queued first, so the game gets it before the ad is reported hidden.
    const double stay = std::max(CountdownOf(showing_->format), kHeadlessShowSeconds);
    if (!interactive_ && now - showing_->shownAt >= stay) EndShown();
}

void LocalAdMediationService::PayRewardIfDue(double now) {
    if (!showing_ || showing_->format != AdFormat::Rewarded || showing_->rewarded) return;
    if (now - showing_->shownAt < CountdownOf(showing_->format)) return;
    // TickShown comes here every frame and CloseShownAd once more; this flag keeps the reward to
    // one per show.
    showing_->rewarded = true;
    Emit(showing_->adUnitId, [](const AdUnitCallbacks& c, const std::string& id) {
        if (c.rewardReceived) c.rewardReceived(id, {"reward", 1});
    });
}

void LocalAdMediationService::EndShown() {
    // Callers make sure an ad is showing. The id is copied out because reset destroys the string,
    // and showing_ is cleared before hidden is delivered, so that callback can already show the
    // next ad.
    std::string id = showing_->adUnitId;
    showing_.reset();
    Emit(id, [](const AdUnitCallbacks& c, const std::string& id) {
        if (c.hidden) c.hidden(id);
    });
}

void LocalAdMediationService::Emit(const std::string& adUnitId,
                                   std::function<void(const AdUnitCallbacks&, const std::string&)> call) {
    // The id is captured by value because the caller's string may be gone by the time of delivery,
    // as with the local one in EndShown. A unit that has no entry by then gets no callback.
    events_.push_back([this, adUnitId, call = std::move(call)] {
        auto it = units_.find(adUnitId);
        if (it == units_.end()) return;
        AdUnitCallbacks callbacks = it->second.callbacks;  // a callback may replace its own set
        call(callbacks, adUnitId);
    });
}

void LocalAdMediationService::PayImpression(const std::string& adUnitId, AdFormat format) {
    units_[adUnitId].impressionPaid = true;
    AdImpressionData impression;
    impression.networkName = kNetworkName;
    impression.adUnitIdentifier = adUnitId;
    impression.adFormat = std::string(AdFormatName(format));
    impression.revenue = RevenueOf(format);
    impression.revenuePrecision = "exact";
    if (IsFullScreen(format)) impression.waterfall = AdWaterfallInfo{"Default Waterfall", ""};
    Emit(adUnitId, [impression](const AdUnitCallbacks& c, const std::string& id) {
        if (c.revenuePaid) c.revenuePaid(id, impression);
    });
}
