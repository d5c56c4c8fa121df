#pragma once
// What the game asks of the device itself.
#include <string>
#include <string_view>

class SystemInfo {
public:
    // The device's language as a number of the engine's system-language list, read at every call.
    static int SystemLanguage();

    // The two-letter code of the device's current region, from the desktop's locale ($LC_ALL, then
    // $LC_MESSAGES, then $LANG); "US" when the locale names no region.
    static std::string RegionCode();
    // The region of a locale name: "de_AT.UTF-8" gives "AT", "C" or "en" nothing.
    static std::string RegionCodeOfLocale(std::string_view locale);
};
