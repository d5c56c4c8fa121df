/*
 * Turns "#" hex text into a colour. The digit count picks the form, each channel is read as 0 to
 * 255, and the result is scaled to 0..1. The output is written only after every digit has been
 * accepted.
 */
#include "engine/core/ColorUtility.h"

#include <array>
#include <cstddef>

namespace eng {
namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

bool ColorUtility::TryParseHtmlString(std::string_view text, Color& color) {
    if (text.empty() || text.front() != '#') return false;
    std::string_view digits = text.substr(1);
    const std::size_t n = digits.size();
    if (n != 3 && n != 4 && n != 6 && n != 8) return false;

    const bool shortForm = n <= 4;
    const std::size_t channels = shortForm ? n : n / 2;
    // Forms with 3 or 6 digits never reach index 3, so the 255 stays as alpha.
    std::array<int, 4> value{0, 0, 0, 255};
    for (std::size_t i = 0; i < channels; ++i) {
        if (shortForm) {
            int d = HexDigit(digits[i]);
            if (d < 0) return false;
            // d * 17 is d * 16 + d: a short 8 gives 136, the same as 88.
            value[i] = d * 17;  // 0xF -> 0xFF
        } else {
            int hi = HexDigit(digits[2 * i]);
            int lo = HexDigit(digits[2 * i + 1]);
            if (hi < 0 || lo < 0) return false;
            value[i] = hi * 16 + lo;
        }
    }
    color = Color(value[0] / 255.0f, value[1] / 255.0f, value[2] / 255.0f, value[3] / 255.0f);
    return true;
}

}  // namespace eng
