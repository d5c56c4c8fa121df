#include "platform/SystemInfo.h"

#include <cctype>
#include <cstdlib>

namespace {
constexpr const char* kNoRegion = "US";
}

int SystemInfo::SystemLanguage() {
    return 42;
}

std::string SystemInfo::RegionCode() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* locale = std::getenv(name);
        if (!locale || !*locale) continue;
        std::string region = RegionCodeOfLocale(locale);
        return region.empty() ? kNoRegion : region;
    }
    return kNoRegion;
}

std::string SystemInfo::RegionCodeOfLocale(std::string_view locale) {
    // language[_territory][.codeset][@modifier]
    size_t underscore = locale.find('_');
    if (underscore == std::string_view::npos) return {};
    std::string_view territory = locale.substr(underscore + 1);
    territory = territory.substr(0, territory.find_first_of(".@"));
    if (territory.size() != 2) return {};
    std::string region;
    for (char c : territory) {
        if (!std::isalpha(static_cast<unsigned char>(c))) return {};
        region += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return region;
}
