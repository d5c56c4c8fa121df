/*
 * Holds out-of-range numbers at the nearest bound and warns once per key. Both readers clamp first
 * and log only when the value changed. The set of reported keys is shared by them and guarded by a
 * mutex.
 */
#include "park/EconomyMath.h"

#include <mutex>
#include <set>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Singleton.h"

namespace {
// Keys whose value was already reported in this game: a value read every frame is reported once.
struct ReportedKeys {
    std::mutex guard;
    std::set<std::string, std::less<>> keys;
};

bool FirstReport(std::string_view key) {
    ReportedKeys& reported = eng::Lazy<ReportedKeys>::Get();
    std::lock_guard lock(reported.guard);
    // The insertion succeeds only for a key not yet in the set, so the test and the recording are
    // one step.
    return reported.keys.emplace(key).second;
}

std::string Shown(double v) {
    // to_string writes six decimals: 0.1 comes as 0.100000 and is cut to 0.1, while 2.000000 is
    // cut to "2." and then loses its point.
    std::string s = std::to_string(v);
    while (s.size() > 1 && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}
}  // namespace

namespace EconomyMath {

int Read(std::string_view key, int64_t value, int64_t lo, int64_t hi) {
    const int64_t held = value < lo ? lo : (value > hi ? hi : value);
    if (held != value && FirstReport(key))
        eng::Log::Warning(std::string(key) + " is " + std::to_string(value) + ", outside " + std::to_string(lo) +
                          ".." + std::to_string(hi) + "; using " + std::to_string(held));
    return ClampToInt(held);
}

float ReadReal(std::string_view key, double value, double lo, double hi) {
    // The negated test sends NaN to lo, as every comparison with NaN is false. NaN also differs
    // from held, so it is logged.
    const double held = !(value >= lo) ? lo : (value > hi ? hi : value);
    if (held != value && FirstReport(key))
        eng::Log::Warning(std::string(key) + " is " + Shown(value) + ", outside " + Shown(lo) + ".." + Shown(hi) +
                          "; using " + Shown(held));
    return static_cast<float>(held);
}

}  // namespace EconomyMath
