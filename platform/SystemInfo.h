#pragma once
// What the game asks of the device itself.
#include <string>
#include <string_view>

class SystemInfo {
public:
    // The device's language as a number of the engine's system-language list, read at every call.
    static int SystemLanguage();
    // The desktop's language from its locale ($LC_ALL, then $LC_MESSAGES, then $LANG), for the app to
    // hand to the engine at launch; Unknown (42) when the locale names no language the list has.
    static int DesktopLanguage();
    // The language of a locale name: "de_AT.UTF-8" gives German (15), "zh_TW" traditional Chinese
    // (41), "C" Unknown (42).
    static int LanguageOfLocale(std::string_view locale);

    // The two-letter code of the device's current region, from the desktop's locale ($LC_ALL, then
    // $LC_MESSAGES, then $LANG); "US" when the locale names no region.
    static std::string RegionCode();
    // The region of a locale name: "de_AT.UTF-8" gives "AT", "C" or "en" nothing.
    static std::string RegionCodeOfLocale(std::string_view locale);
};
