#pragma once
// What the game asks of the device itself.
#include <string>
#include <string_view>

class SystemInfo {
public:
    // PENDING: the desktop's language setting as the game's language number; Unknown (42) until then
    static int SystemLanguage();

    // The two-letter code of the device's current region, from the desktop's locale ($LC_ALL, then
    // $LC_MESSAGES, then $LANG); "US" when the locale names no region.
    static std::string RegionCode();
    // The region of a locale name: "de_AT.UTF-8" gives "AT", "C" or "en" nothing.
    static std::string RegionCodeOfLocale(std::string_view locale);
};
