/*
 * Converts between code points and UTF-8 bytes; encoding takes the code point as given, while
 * decoding checks the bytes and replaces what is malformed.
 */
#pragma once
// UTF-8 encoding and decoding, shared by text input, text drawing and the checks of typed names.
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// The ranges choose 1 to 4 bytes; U+20AC takes three, E2 82 AC. The caller passes a valid code
// point, no surrogate and at most 0x10FFFF; that is not checked here.
inline void AppendUtf8(char32_t cp, std::string& out) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// Decodes UTF-8; a byte that starts no valid sequence becomes U+FFFD.
inline std::vector<char32_t> DecodeUtf8(std::string_view s) {
    std::vector<char32_t> out;
    size_t i = 0;
    while (i < s.size()) {
        auto b = static_cast<unsigned char>(s[i]);
        // 0 marks a byte that cannot lead: a continuation byte, or F8 and above.
        int len = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
        char32_t cp = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
        bool ok = len > 0 && i + static_cast<size_t>(len) <= s.size();
        for (int k = 1; ok && k < len; ++k) {
            auto c = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
            if ((c >> 6) != 0x2) ok = false;
            cp = (cp << 6) | (c & 0x3F);
        }
        // The smallest value for each length rejects overlong forms: C0 80 decodes to 0, below
        // 0x80.
        static constexpr char32_t kMin[5] = {0, 0, 0x80, 0x800, 0x10000};
        if (ok && (cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))) ok = false;
        out.push_back(ok ? cp : kReplacementCharacter);
        // A bad sequence costs one byte, so what follows is still decoded: E2 41 gives U+FFFD and
        // then A.
        i += ok ? static_cast<size_t>(len) : 1;
    }
    return out;
}

}  // namespace eng
