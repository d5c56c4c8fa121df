/*
 * Serves remote settings from a local JSON file, with slow work done on one worker thread. Post
 * queues jobs and WorkerLoop runs them in order, so a Fetch followed by FetchAndActivate activates
 * what that Fetch read. Values move in stages: the file is read into fetched_, copied to active_,
 * and GetValue looks there before the defaults. Completion callbacks run on the worker, outside
 * the lock that guards the shared state.
 */
#include "platform/LocalRemoteConfigService.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Log.h"

namespace {

// A file value as the service holds it; nullopt for a value that is neither number nor text.
std::optional<std::string> ValueText(const nlohmann::ordered_json& v) {
    if (v.is_string()) return v.get<std::string>();
    // The library counts unsigned numbers as integers too, so this test comes first; a value such
    // as 18446744073709551615 would not fit the signed branch below.
    if (v.is_number_integer() && v.is_number_unsigned()) return std::to_string(v.get<uint64_t>());
    if (v.is_number_integer()) return std::to_string(v.get<int64_t>());
    if (v.is_number_float()) return RemoteConfigService::ToInvariantText(v.get<double>());
    return std::nullopt;
}

}  // namespace

// The thread may use the mutex, queue and flags at once, so worker_ has to be initialised after
// them, which means declared after them.
LocalRemoteConfigService::LocalRemoteConfigService() : worker_([this] { WorkerLoop(); }) {}

LocalRemoteConfigService::~LocalRemoteConfigService() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    // The last owner may be a completion running on the worker itself: the worker then leaves
    // without touching this object again.
    if (worker_.get_id() == std::this_thread::get_id()) {
        // A thread cannot join itself. The flag lives on WorkerLoop's stack, so the loop can still
        // read it once this object is gone.
        if (workerDestroyed_) *workerDestroyed_ = true;
        worker_.detach();
    } else {
        worker_.join();
    }
}

void LocalRemoteConfigService::SetSourceFile(const std::string& path) {
    std::lock_guard lock(mutex_);
    sourceFile_ = path;
}

void LocalRemoteConfigService::SetDependencyStatus(DependencyStatus status) {
    std::lock_guard lock(mutex_);
    status_ = status;
}

// The status is read when the job runs, not when it is posted, so a change made in between is the
// one reported.
void LocalRemoteConfigService::CheckAndFixDependencies(std::function<void(DependencyStatus)> done) {
    Post([this, done = std::move(done)] {
        DependencyStatus status;
        {
            std::lock_guard lock(mutex_);
            status = status_;
        }
        if (done) done(status);
    });
}

// Merges into the existing defaults: repeated keys are replaced, others stay. They count at once,
// without a fetch.
void LocalRemoteConfigService::SetDefaults(const RemoteDefaults& defaults) {
    std::lock_guard lock(mutex_);
    for (const auto& [key, value] : defaults)
        defaults_[key] = ToInvariantText(value);
    ++valuesVersion_;
}

void LocalRemoteConfigService::Fetch(double /*cacheExpirationSeconds*/,
                                     std::function<void(FetchOutcome)> done) {
    // The file is always read afresh, whatever cache age is asked for.
    Post([this, done = std::move(done)] {
        std::string path;
        {
            std::lock_guard lock(mutex_);
            path = sourceFile_;
        }
        // Read without the lock, so GetValue is not held up by the disk. A missing or unreadable
        // file still completes the fetch; the snapshot itself carries the unreadable mark.
        Snapshot snapshot = ReadSourceFile(path);
        {
            std::lock_guard lock(mutex_);
            fetched_ = std::move(snapshot);
            lastFetch_ = LastFetchStatus::Success;
        }
        if (done) done(FetchOutcome::Completed);
    });
}

LastFetchStatus LocalRemoteConfigService::GetLastFetchStatus() const {
    std::lock_guard lock(mutex_);
    return lastFetch_;
}

// Reads no file: it makes the latest fetched snapshot the active one, replacing the previous
// values as a whole.
void LocalRemoteConfigService::FetchAndActivate() {
    Post([this] {
        std::lock_guard lock(mutex_);
        active_ = fetched_;
        ++valuesVersion_;
    });
}

// Nullopt tells the caller to use its own fallback, while empty text means the key is unknown. An
// active entry hides the default even when it holds nullopt, as it does for a file value of true.
std::optional<std::string> LocalRemoteConfigService::GetValue(const std::string& key) const {
    std::lock_guard lock(mutex_);
    if (active_.unreadable) return std::nullopt;
    if (auto it = active_.values.find(key); it != active_.values.end()) return it->second;
    if (auto it = defaults_.find(key); it != defaults_.end()) return it->second;
    return std::string();
}

void LocalRemoteConfigService::SetAnalyticsCollectionEnabled(bool enabled) {
    std::lock_guard lock(mutex_);
    collectionEnabled_ = enabled;
}

void LocalRemoteConfigService::LogLoginEvent() {
    std::lock_guard lock(mutex_);
    ++loginEvents_;
}

bool LocalRemoteConfigService::AnalyticsCollectionEnabled() const {
    std::lock_guard lock(mutex_);
    return collectionEnabled_;
}

int LocalRemoteConfigService::LoginEventCount() const {
    std::lock_guard lock(mutex_);
    return loginEvents_;
}

// Not to be called from a completion callback: the worker would wait for its own busy_ to clear. A
// stopping service also ends the wait.
void LocalRemoteConfigService::WaitIdle() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return (queue_.empty() && !busy_) || stopping_; });
}

LocalRemoteConfigService::Snapshot LocalRemoteConfigService::ReadSourceFile(const std::string& path) const {
    Snapshot snapshot;
    if (path.empty()) return snapshot;
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        eng::Log::Info("remote settings: no " + path + "; the built-in defaults stay");
        return snapshot;
    }
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    auto json = nlohmann::ordered_json::parse(text.str(), nullptr, /*allow_exceptions=*/false);
    // An empty file fails to parse and lands here, unlike a missing file, which leaves the
    // defaults in force.
    if (!in || json.is_discarded() || !json.is_object()) {
        eng::Log::Warning("remote settings: " + path +
                          " is not a JSON object of key -> number or text; every remote setting uses "
                          "its fallback");
        snapshot.unreadable = true;
        return snapshot;
    }
    std::string wrongKeys;
    for (const auto& [key, value] : json.items()) {
        auto text = ValueText(value);
        if (!text) wrongKeys += (wrongKeys.empty() ? "" : ", ") + key;
        // Wrong values are stored as nullopt rather than left out, so GetValue does not fall
        // through to the defaults for them.
        snapshot.values[key] = std::move(text);
    }
    if (!wrongKeys.empty()) {
        eng::Log::Warning("remote settings: " + path + ": values that are neither number nor text (" +
                          wrongKeys + "); these settings use their fallbacks");
    }
    return snapshot;
}

void LocalRemoteConfigService::Post(std::function<void()> work) {
    std::lock_guard lock(mutex_);
    if (stopping_) return;
    queue_.push_back(std::move(work));
    wake_.notify_one();
}

void LocalRemoteConfigService::WorkerLoop() {
    bool destroyed = false;
    std::unique_lock lock(mutex_);
    workerDestroyed_ = &destroyed;
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        // Stopping comes before the queue: jobs not yet started are dropped and their callbacks do
        // not run.
        if (stopping_) break;
        auto work = std::move(queue_.front());
        queue_.pop_front();
        busy_ = true;
        lock.unlock();
        work();
        work = nullptr;  // its captures may hold the last owner of this service
        // From here no member may be touched if the service died in work or its captures. The lock
        // is released at this point, so leaving does not unlock a destroyed mutex.
        if (destroyed) return;
        lock.lock();
        busy_ = false;
        idle_.notify_all();
    }
    idle_.notify_all();
}
