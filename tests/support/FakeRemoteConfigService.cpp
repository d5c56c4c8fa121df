/*
 * Moves remote values through stages: a completed fetch copies server_ to fetched_, and a
 * completed activation copies fetched_ to active_, so GetValue sees a new server value only after
 * both. The game's callbacks are stored until the test calls the matching Complete method, which
 * runs them on another thread. One mutex guards all this state and is released before a callback
 * runs, so the callback can use the service again.
 */
#include "tests/support/FakeRemoteConfigService.h"

#include <thread>

namespace {
// Runs work on a thread of its own and waits for it.
void OnOtherThread(const std::function<void()>& work) {
    std::thread worker(work);
    // Joining makes everything the callback did visible to the test before it goes on. An
    // exception that leaves the work would end the process, since it runs on a std::thread.
    worker.join();
}
}  // namespace

void FakeRemoteConfigService::SetReachable(bool reachable) {
    std::lock_guard lock(mutex_);
    reachable_ = reachable;
}

void FakeRemoteConfigService::SetRemoteValue(const std::string& key, const std::string& text) {
    std::lock_guard lock(mutex_);
    server_[key] = text;
}

void FakeRemoteConfigService::SetActiveValue(const std::string& key, const std::string& text) {
    std::lock_guard lock(mutex_);
    active_[key] = text;
}

bool FakeRemoteConfigService::CompleteDependencyCheck(DependencyStatus status) {
    std::function<void(DependencyStatus)> done;
    {
        std::lock_guard lock(mutex_);
        done = std::move(pendingCheck_);
        // A moved-from std::function has no specified content, so it is cleared by hand; a second
        // completion then finds nothing and returns false.
        pendingCheck_ = nullptr;
    }
    if (!done) return false;
    // Must run after the lock is released: if the callback called Fetch while this thread held the
    // mutex and waited in join, neither could go on.
    OnOtherThread([&] { done(status); });
    return true;
}

bool FakeRemoteConfigService::CompleteFetch(FetchOutcome outcome) {
    std::function<void(FetchOutcome)> done;
    {
        std::lock_guard lock(mutex_);
        done = std::move(pendingFetch_);
        pendingFetch_ = nullptr;
        if (!done) return false;
        if (outcome == FetchOutcome::Completed) {
            // Copies the server's values as they are now, so a value set later needs another
            // fetch. The status is also updated before the callback runs, so GetLastFetchStatus
            // already gives the new result inside it.
            fetched_ = server_;
            lastFetch_ = LastFetchStatus::Success;
        } else {
            lastFetch_ = LastFetchStatus::Failure;
        }
    }
    OnOtherThread([&] { done(outcome); });
    return true;
}

void FakeRemoteConfigService::CompleteActivation() {
    std::lock_guard lock(mutex_);
    // Does nothing until activation has been requested at least once. The whole map is replaced,
    // so a value from SetActiveValue that is not among the fetched ones is dropped.
    if (activateRequests_ > 0) active_ = fetched_;
}

std::vector<std::pair<std::string, std::string>> FakeRemoteConfigService::RegisteredDefaults() const {
    std::lock_guard lock(mutex_);
    return defaultsInOrder_;
}

int FakeRemoteConfigService::FetchCount() const {
    std::lock_guard lock(mutex_);
    return fetchCount_;
}

double FakeRemoteConfigService::LastCacheExpiration() const {
    std::lock_guard lock(mutex_);
    return lastCacheExpiration_;
}

int FakeRemoteConfigService::ActivateRequests() const {
    std::lock_guard lock(mutex_);
    return activateRequests_;
}

bool FakeRemoteConfigService::AnalyticsCollectionEnabled() const {
    std::lock_guard lock(mutex_);
    return collectionEnabled_;
}

int FakeRemoteConfigService::LoginEvents() const {
    std::lock_guard lock(mutex_);
    return loginEvents_;
}

bool FakeRemoteConfigService::HasPendingDependencyCheck() const {
    std::lock_guard lock(mutex_);
    return static_cast<bool>(pendingCheck_);
}

bool FakeRemoteConfigService::HasPendingFetch() const {
    std::lock_guard lock(mutex_);
    return static_cast<bool>(pendingFetch_);
}

void FakeRemoteConfigService::CheckAndFixDependencies(std::function<void(DependencyStatus)> done) {
    std::lock_guard lock(mutex_);
    // Only one check can be pending; a new one replaces the callback of the one before.
    pendingCheck_ = std::move(done);
}

void FakeRemoteConfigService::SetDefaults(const RemoteDefaults& defaults) {
    std::lock_guard lock(mutex_);
    for (const auto& [key, value] : defaults) {
        std::string text = ToInvariantText(value);
        // The map keeps the last value per key for lookups, while the list keeps every
        // registration, repeated keys included.
        defaults_[key] = text;
        defaultsInOrder_.emplace_back(key, text);
    }
}

void FakeRemoteConfigService::Fetch(double cacheExpirationSeconds, std::function<void(FetchOutcome)> done) {
    std::lock_guard lock(mutex_);
    // Records the request and answers nothing; values and status stay as they are until
    // CompleteFetch.
    ++fetchCount_;
    lastCacheExpiration_ = cacheExpirationSeconds;
    pendingFetch_ = std::move(done);
}

LastFetchStatus FakeRemoteConfigService::GetLastFetchStatus() const {
    std::lock_guard lock(mutex_);
    return lastFetch_;
}

void FakeRemoteConfigService::FetchAndActivate() {
    std::lock_guard lock(mutex_);
    // Only counts the request; the active values change in CompleteActivation.
    ++activateRequests_;
}

std::optional<std::string> FakeRemoteConfigService::GetValue(const std::string& key) const {
    std::lock_guard lock(mutex_);
    // An unreachable service gives no value at all, whereas a key unknown to a reachable one gives
    // empty text. Active values win over defaults.
    if (!reachable_) return std::nullopt;
    if (auto it = active_.find(key); it != active_.end()) return it->second;
    if (auto it = defaults_.find(key); it != defaults_.end()) return it->second;
    return std::string();
}

void FakeRemoteConfigService::SetAnalyticsCollectionEnabled(bool enabled) {
    std::lock_guard lock(mutex_);
    collectionEnabled_ = enabled;
}

void FakeRemoteConfigService::LogLoginEvent() {
    std::lock_guard lock(mutex_);
    ++loginEvents_;
}
