#pragma once
// Whole numbers read from text the way the game reads saved stamps and remote settings: optional
// white space, an optional "+" or "-", decimal digits, optional white space; nothing else, and
// within the signed 64-bit range.
#include <cstdint>
#include <optional>
#include <string_view>

std::optional<int64_t> ParseWholeNumber(std::string_view text);
