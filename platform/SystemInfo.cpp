/*
 * Works out the player's language and region from POSIX-style locale names. The desktop functions
 * take the first non-empty environment variable and pass it to the two parsers, LanguageOfLocale
 * and RegionCodeOfLocale; the language parser calls the region parser to tell the Chinese variants
 * apart. SystemLanguage instead asks the application.
 */
#include "platform/SystemInfo.h"

#include <cctype>
#include <cstdlib>
#include <map>

#include "engine/core/Application.h"
#include "engine/core/SystemLanguage.h"

namespace {
// The answer of RegionCode when no locale is set or the one found has no usable territory.
constexpr const char* kNoRegion = "US";

using L = eng::SystemLanguage;

// ISO 639 language codes (and the old ones some systems still use) by engine language.
const std::map<std::string, L>& LanguageCodes() {
    // Built on the first call and shared afterwards. Keys are lower case, so a code must be
    // lowered before the lookup.
    static const std::map<std::string, L> codes = {
        {"af", L::Afrikaans},     {"ar", L::Arabic},        {"eu", L::Basque},
        {"be", L::Belarusian},    {"bg", L::Bulgarian},     {"ca", L::Catalan},
        {"zh", L::Chinese},       {"cs", L::Czech},         {"da", L::Danish},
        {"nl", L::Dutch},         {"en", L::English},       {"et", L::Estonian},
        {"fo", L::Faroese},       {"fi", L::Finnish},       {"fr", L::French},
        {"de", L::German},        {"el", L::Greek},         {"he", L::Hebrew},
        {"iw", L::Hebrew},        {"hu", L::Hungarian},     {"is", L::Icelandic},
        {"id", L::Indonesian},    {"in", L::Indonesian},    {"it", L::Italian},
        {"ja", L::Japanese},      {"ko", L::Korean},        {"lv", L::Latvian},
        {"lt", L::Lithuanian},    {"no", L::Norwegian},     {"nb", L::Norwegian},
        {"nn", L::Norwegian},     {"pl", L::Polish},        {"pt", L::Portuguese},
        {"ro", L::Romanian},      {"ru", L::Russian},       {"sh", L::SerboCroatian},
        {"sr", L::SerboCroatian}, {"hr", L::SerboCroatian}, {"bs", L::SerboCroatian},
        {"sk", L::Slovak},        {"sl", L::Slovenian},     {"es", L::Spanish},
        {"sv", L::Swedish},       {"th", L::Thai},          {"tr", L::Turkish},
        {"uk", L::Ukrainian},     {"vi", L::Vietnamese},
    };
    return codes;
}

// The first locale the desktop sets for messages, or empty text.
std::string DesktopLocale() {
    // In POSIX order of precedence: LC_ALL overrides LC_MESSAGES, which overrides LANG. A variable
    // set to empty text counts as unset.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* locale = std::getenv(name);
        if (locale && *locale) return locale;
    }
    return {};
}
}  // namespace

int SystemInfo::SystemLanguage() {
    return eng::Application::systemLanguage();
}

int SystemInfo::DesktopLanguage() {
    return LanguageOfLocale(DesktopLocale());
}

int SystemInfo::LanguageOfLocale(std::string_view locale) {
    // language[_territory][.codeset][@modifier]
    std::string code;
    // Without a separator, find_first_of gives npos and the whole text is the code. "pt_BR.UTF-8"
    // gives "pt"; "C" gives "c", which is not in the table and ends as Unknown. The cast to
    // unsigned char matters because tolower is undefined for negative values.
    for (char c : locale.substr(0, locale.find_first_of("_.@")))
        code += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    auto it = LanguageCodes().find(code);
    if (it == LanguageCodes().end()) return static_cast<int>(L::Unknown);
    if (it->second != L::Chinese) return static_cast<int>(it->second);
    // Chinese is told apart by where it is written.
    std::string region = RegionCodeOfLocale(locale);
    if (region == "CN" || region == "SG") return static_cast<int>(L::ChineseSimplified);
    if (region == "TW" || region == "HK" || region == "MO") return static_cast<int>(L::ChineseTraditional);
    return static_cast<int>(L::Chinese);
}

std::string SystemInfo::RegionCode() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* locale = std::getenv(name);
        if (!locale || !*locale) continue;
        std::string region = RegionCodeOfLocale(locale);
        // The first non-empty variable decides even if it names no region: with LC_ALL=C and
        // LANG=de_DE the answer is US, not DE.
        return region.empty() ? kNoRegion : region;
    }
    return kNoRegion;
}

std::string SystemInfo::RegionCodeOfLocale(std::string_view locale) {
    // language[_territory][.codeset][@modifier]
    size_t underscore = locale.find('_');
    if (underscore == std::string_view::npos) return {};
    std::string_view territory = locale.substr(underscore + 1);
    // Cuts codeset and modifier: "de_DE.UTF-8@euro" leaves "DE".
    territory = territory.substr(0, territory.find_first_of(".@"));
    // Only two-letter territories count, so "es_419" gives empty text, as does a script such as
    // "zh_Hant".
    if (territory.size() != 2) return {};
    std::string region;
    for (char c : territory) {
        if (!std::isalpha(static_cast<unsigned char>(c))) return {};
        region += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return region;
}
