#pragma once
// The remote-configuration service that the game's analytics start-up talks to: an availability
// check, registered defaults, fetch and activation of remote values, values read as text. The same
// service collects app analytics, so switching collection on and its login event live here too.
// Completions run on the service's own thread, never inside the call that started them.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdateRequired,
    UnavailableUpdating,
    UnavailableOther,
};
std::string_view DependencyStatusName(DependencyStatus status);

// How a fetch ended.
enum class FetchOutcome { Completed, Faulted, Cancelled };
// What the service says about its last fetch.
enum class LastFetchStatus { Success, Failure, Pending };

// A registered default: a whole number, a float, a double or a text.
using RemoteValue = std::variant<int64_t, float, double, std::string>;
using RemoteDefaults = std::vector<std::pair<std::string, RemoteValue>>;

class RemoteConfigService {
public:
    virtual ~RemoteConfigService() = default;

    // Completes later, on the service's thread.
    virtual void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) = 0;
    // Keeps every default as its invariant text (see ToInvariantText).
    virtual void SetDefaults(const RemoteDefaults& defaults) = 0;
    // Fetches remote values no older than cacheExpirationSeconds; completes later, on the
    // service's thread. Fetched values are not active until activated.
    virtual void Fetch(double cacheExpirationSeconds, std::function<void(FetchOutcome)> done) = 0;
    virtual LastFetchStatus GetLastFetchStatus() const = 0;
    // Makes the fetched values the active ones; completes later.
    virtual void FetchAndActivate() = 0;
    // The active remote value, else the registered default, else empty text; nullopt when the
    // service cannot give the value at all.
    virtual std::optional<std::string> GetValue(const std::string& key) const = 0;
    // Grows whenever GetValue's answers may have changed (defaults set, values activated), so a
    // caller may keep an answer until it moves; 0 for a service that does not tell, whose answers
    // are never kept.
    virtual uint64_t valuesVersion() const { return 0; }

    virtual void SetAnalyticsCollectionEnabled(bool enabled) = 0;
    virtual void LogLoginEvent() = 0;

    // The service the game talks to; a local one unless another was installed.
    static std::shared_ptr<RemoteConfigService> Current();
    // Main thread. Tests install a scripted fake; the app installs a configured local service.
    static void Install(std::shared_ptr<RemoteConfigService> service);
    // Grows whenever Current() may start answering with another service (installed, created or
    // dropped on a reset).
    static uint64_t servicesVersion();

    // Invariant text of a value: whole numbers in decimal, a whole float or double without a
    // fraction ("2"), others in their shortest exact form ("0.05"); text as it is.
    static std::string ToInvariantText(const RemoteValue& value);
};
