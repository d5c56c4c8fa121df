#pragma once
// A scripted remote-configuration service for tests: it answers only when the test says so (on a
// thread of its own, waited for, like the real service's completion thread), can fail at every
// step, and records what the game asked of it.
#include <map>
#include <mutex>
#include <vector>

#include "platform/RemoteConfigService.h"

class FakeRemoteConfigService : public RemoteConfigService {
public:
    // Script.
    void SetReachable(bool reachable);
    // A value on the "server": it arrives with the next completed fetch and counts once activated.
    void SetRemoteValue(const std::string& key, const std::string& text);
    // A value already active, as if fetched and activated earlier.
    void SetActiveValue(const std::string& key, const std::string& text);
    // Runs the pending availability-check completion on another thread and waits for it.
    bool CompleteDependencyCheck(DependencyStatus status);
    // Runs the pending fetch completion on another thread and waits for it; a completed fetch
    // brings the server's values and reports success, any other outcome reports failure.
    bool CompleteFetch(FetchOutcome outcome);
    // Lets activations take effect (they do not until the test says so).
    void CompleteActivation();

    // What the game did.
    std::vector<std::pair<std::string, std::string>> RegisteredDefaults() const;  // as text, in order
    int FetchCount() const;
    double LastCacheExpiration() const;
    int ActivateRequests() const;
    bool AnalyticsCollectionEnabled() const;
    int LoginEvents() const;
    bool HasPendingDependencyCheck() const;
    bool HasPendingFetch() const;

    void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) override;
    void SetDefaults(const RemoteDefaults& defaults) override;
    void Fetch(double cacheExpirationSeconds, std::function<void(FetchOutcome)> done) override;
    LastFetchStatus GetLastFetchStatus() const override;
    void FetchAndActivate() override;
    std::optional<std::string> GetValue(const std::string& key) const override;
    void SetAnalyticsCollectionEnabled(bool enabled) override;
    void LogLoginEvent() override;

private:
    mutable std::mutex mutex_;
    bool reachable_ = true;
    std::map<std::string, std::string> server_;
    std::map<std::string, std::string> fetched_;
    std::map<std::string, std::string> active_;
    std::map<std::string, std::string> defaults_;
    std::vector<std::pair<std::string, std::string>> defaultsInOrder_;
    std::function<void(DependencyStatus)> pendingCheck_;
    std::function<void(FetchOutcome)> pendingFetch_;
    LastFetchStatus lastFetch_ = LastFetchStatus::Pending;
    int fetchCount_ = 0;
    double lastCacheExpiration_ = -1;
    int activateRequests_ = 0;
    bool collectionEnabled_ = false;
    int loginEvents_ = 0;
};
