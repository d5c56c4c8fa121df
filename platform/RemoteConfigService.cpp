/*
 * Holds the one remote-configuration service behind gMutex and turns typed default values into
 * text. Current makes a local service when there is none, Install replaces it, and a reset of the
 * singletons drops it. Each of these changes moves gServicesVersion, so callers can notice a new
 * service without taking the lock.
 */
#include "platform/RemoteConfigService.h"

#include <atomic>
#include <charconv>
#include <cmath>
#include <mutex>

#include "engine/core/Singleton.h"
#include "platform/LocalRemoteConfigService.h"

namespace {
std::mutex gMutex;
std::shared_ptr<RemoteConfigService> gService;
// Written under gMutex together with gService, but atomic so that servicesVersion can read it
// without the lock. A first Current that makes the local service moves it from 1 to 2.
std::atomic<uint64_t> gServicesVersion{1};
bool gResetRegistered = false;

// Called with gMutex held; the registry forgets its entries on every reset.
void RegisterResetOnce() {
    if (gResetRegistered) return;
    gResetRegistered = true;
    eng::Singletons::Register([] {
        // Declared outside the locked block, so the service's destructor runs after gMutex is
        // released and may itself call Current.
        std::shared_ptr<RemoteConfigService> old;
        {
            std::lock_guard lock(gMutex);
            old = std::move(gService);
            gResetRegistered = false;
            ++gServicesVersion;
        }
    });
}

// Works in the value's own type: 0.05f gives "0.05", while the same float widened to double would
// need many more digits to be exact.
template <class F>
std::string ShortestText(F value) {
    if (!std::isfinite(value)) return value != value ? "NaN" : (value > 0 ? "Infinity" : "-Infinity");
    // Plain digits in the range game settings live in (C#-like "100000000", not "1e+08").
    char buf[400];
    // Fixed form of a tiny double needs over 300 characters, which is why buf is so large. From
    // 1e15 on, the general form may use an exponent.
    auto format = std::fabs(value) < F(1e15) ? std::chars_format::fixed : std::chars_format::general;
    auto res = std::to_chars(buf, buf + sizeof buf, value, format);
    return std::string(buf, res.ptr);
}
}  // namespace

std::string_view DependencyStatusName(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available:
            return "Available";
        case DependencyStatus::UnavailableDisabled:
            return "UnavailableDisabled";
        case DependencyStatus::UnavailableInvalid:
            return "UnavailableInvalid";
        case DependencyStatus::UnavailableMissing:
            return "UnavailableMissing";
        case DependencyStatus::UnavailablePermission:
            return "UnavailablePermission";
        case DependencyStatus::UnavailableUpdateRequired:
            return "UnavailableUpdateRequired";
        case DependencyStatus::UnavailableUpdating:
            return "UnavailableUpdating";
        case DependencyStatus::UnavailableOther:
            return "UnavailableOther";
    }
    return "UnavailableOther";
}

std::shared_ptr<RemoteConfigService> RemoteConfigService::Current() {
    std::lock_guard lock(gMutex);
    if (!gService) {
        gService = std::make_shared<LocalRemoteConfigService>();
        ++gServicesVersion;
    }
    // Needed on every call, since a reset clears the registration along with the service.
    RegisterResetOnce();
    return gService;
}

uint64_t RemoteConfigService::servicesVersion() {
    return gServicesVersion.load();
}

void RemoteConfigService::Install(std::shared_ptr<RemoteConfigService> service) {
    // Declared before the lock and so destroyed after it: the replaced service goes away with
    // gMutex already free.
    std::shared_ptr<RemoteConfigService> old;
    std::lock_guard lock(gMutex);
    old = std::move(gService);
    gService = std::move(service);
    ++gServicesVersion;
    RegisterResetOnce();
}

std::string RemoteConfigService::ToInvariantText(const RemoteValue& value) {
    if (auto* i = std::get_if<int64_t>(&value)) return std::to_string(*i);
    if (auto* f = std::get_if<float>(&value)) return ShortestText(*f);
    if (auto* d = std::get_if<double>(&value)) return ShortestText(*d);
    return std::get<std::string>(value);
}
