#pragma once
// Whole-number arithmetic of the economy's timers and balances. Remote settings and saved values
// come from outside, so a result that does not fit an int is held at the nearest end instead of
// wrapping round.
#include <climits>
#include <cmath>
#include <cstdint>

namespace EconomyMath {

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
    return ClampToInt(static_cast<int64_t>(balance) + amount);
}

}  // namespace EconomyMath
