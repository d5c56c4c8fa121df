#pragma once
// The remote-configuration service as it runs on a desktop: remote values come from a JSON file
// (remote_config.json, an object of key -> number or text) read by a simulated fetch, so a player
// or tester can change any remote setting. Completions run on one worker thread of the service.
//
// A number in the file is held as the text a registered default of that number would have (20
// and 20.0 both as "20"); a text is held as written ("1.0" stays "1.0"). A file that is not such
// an object, or a value that is neither number nor text, makes the settings concerned read as
// failed (the game then uses its fallbacks), and one log line says which.
#include <atomic>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <thread>

#include "platform/RemoteConfigService.h"

class LocalRemoteConfigService : public RemoteConfigService {
public:
    LocalRemoteConfigService();
    ~LocalRemoteConfigService() override;

    // Where the fetch reads from; no file means a fetch without remote values.
    void SetSourceFile(const std::string& path);
    // What the availability check reports (Available unless told otherwise).
    void SetDependencyStatus(DependencyStatus status);

    void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) override;
    void SetDefaults(const RemoteDefaults& defaults) override;
    void Fetch(double cacheExpirationSeconds, std::function<void(FetchOutcome)> done) override;
    LastFetchStatus GetLastFetchStatus() const override;
    void FetchAndActivate() override;
    std::optional<std::string> GetValue(const std::string& key) const override;
    uint64_t valuesVersion() const override { return valuesVersion_.load(); }
    void SetAnalyticsCollectionEnabled(bool enabled) override;
    void LogLoginEvent() override;

    bool AnalyticsCollectionEnabled() const;
    int LoginEventCount() const;
    // Blocks until every completion queued so far has run (start-up tools and tests).
    void WaitIdle();

private:
    // Remote values of one fetch: a key maps to its text, or to nullopt when unreadable.
    struct Snapshot {
        std::map<std::string, std::optional<std::string>> values;
        bool unreadable = false;  // the whole file was unusable
    };

    Snapshot ReadSourceFile(const std::string& path) const;
    void Post(std::function<void()> work);
    void WorkerLoop();

    mutable std::mutex mutex_;
    std::atomic<uint64_t> valuesVersion_{1};  // moved with defaults_ and active_, under mutex_
    std::string sourceFile_;
    DependencyStatus status_ = DependencyStatus::Available;
    std::map<std::string, std::string> defaults_;
    Snapshot fetched_;
    Snapshot active_;
    LastFetchStatus lastFetch_ = LastFetchStatus::Pending;
    bool collectionEnabled_ = false;
    int loginEvents_ = 0;

    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::function<void()>> queue_;
    bool busy_ = false;
    bool stopping_ = false;
    bool* workerDestroyed_ = nullptr;  // set by the worker; tells it this object is gone
    std::thread worker_;
};
