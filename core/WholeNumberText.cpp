/*
 * Parses a whole number strictly: it trims blanks, takes one sign, reads the digits and checks the
 * range. Failures give nullopt, never a partial value.
 */
#include "core/WholeNumberText.h"

#include <charconv>

namespace {
bool IsBlank(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}
}  // namespace

std::optional<int64_t> ParseWholeNumber(std::string_view text) {
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // Rejects empty text, a lone sign, a second sign as in "+-5" and a blank after the sign.
    if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
    // Read the magnitude unsigned so that the most negative value still fits.
    uint64_t magnitude = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), magnitude);
    // The error code catches magnitudes beyond 64 bits; the end check catches leftovers, as in
    // "12a".
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    constexpr uint64_t kMaxPositive = static_cast<uint64_t>(INT64_MAX);
    if (!negative) {
        if (magnitude > kMaxPositive) return std::nullopt;
        return static_cast<int64_t>(magnitude);
    }
    if (magnitude > kMaxPositive + 1) return std::nullopt;
    // INT64_MIN is returned directly because its magnitude does not fit in int64_t before
    // negation.
    return magnitude == kMaxPositive + 1 ? INT64_MIN : -static_cast<int64_t>(magnitude);
}
