#pragma once
// Whole-number arithmetic of the economy's timers and balances, and the checks on numbers read from
// the store, remote settings or a table. Those come from outside, so a result that does not fit an
// int is held at the nearest end instead of wrapping round, and a value read outside the range the
// game can use is held at its nearest end with one log line.
#include <climits>
#include <cmath>
#include <cstdint>
#include <string_view>

namespace EconomyMath {

// The ranges the game can use for what it reads. Balances stop short of the int limit so that a
// reward added on top still fits.
constexpr int kMaxBalance = 2'000'000'000;
constexpr int kMaxLevel = 1'000'000;
// The shortest wait between two repeated events (a traffic car, a payout), in seconds.
constexpr float kMinInterval = 0.1f;

inline int ClampToInt(int64_t v) {
    if (v > INT_MAX) return INT_MAX;
    if (v < INT_MIN) return INT_MIN;
    return static_cast<int>(v);
}

// The whole-number part (toward zero); NaN gives 0.
inline int TruncToInt(double v) {
    if (std::isnan(v)) return 0;
    if (v >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (v <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(v);
}

// A balance plus an amount, held inside the int range.
inline int Add(int balance, int64_t amount) {
    if (amount > INT64_MAX / 2) amount = INT64_MAX / 2;
    if (amount < INT64_MIN / 2) amount = INT64_MIN / 2;
    return ClampToInt(static_cast<int64_t>(balance) + amount);
}

// A product of two ints, held inside the int range.
inline int Mul(int a, int b) {
    return ClampToInt(static_cast<int64_t>(a) * b);
}

// A counter one further, staying at the int limit once there.
inline int Next(int counter) {
    return counter == INT_MAX ? counter : counter + 1;
}

// A number read under `key` (a saved key, a remote setting, a table's column), held inside
// [lo, hi]. The first time a key's value had to be held, one warning names the key, the value and
// what the game uses instead.
int Read(std::string_view key, int64_t value, int64_t lo, int64_t hi);
// The same for a fractional number; NaN counts as below the range.
float ReadReal(std::string_view key, double value, double lo, double hi);

// The usual ranges: a level from 1; coins, gems and other balances from 0 up to kMaxBalance; a
// count or seconds counter from 0; a time or interval from kMinInterval.
inline int ReadLevel(std::string_view key, int64_t value) { return Read(key, value, 1, kMaxLevel); }
inline int ReadBalance(std::string_view key, int64_t value) { return Read(key, value, 0, kMaxBalance); }
inline int ReadCount(std::string_view key, int64_t value) { return Read(key, value, 0, INT_MAX); }
inline float ReadInterval(std::string_view key, double value, double longest = 86400.0) {
    return ReadReal(key, value, kMinInterval, longest);
}

}  // namespace EconomyMath
