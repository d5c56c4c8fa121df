/*
 * Turns country codes into flag paths and picture paths into loaded answers, remembering both.
 * Init reads the country table and must come before the first flag request, since answers given
 * earlier would be placeholders. GetCountryIconPath asks its cache first and falls back to
 * LookUpFlagPath, which scans the table in order.
 */
#include "core/SpritesMgr.h"

#include <optional>

#include "core/AssetPaths.h"
#include "engine/core/Log.h"
#include "engine/core/Singleton.h"
#include "engine/data/Resources.h"

namespace {

constexpr const char* kCountryTable = "Data/Country";

// Codes come from the device or from leaderboard rows; a log line shows them without control
// characters and at a bounded length.
std::string Printable(const std::string& text) {
    constexpr std::size_t kMax = 32;
    std::string out = text.substr(0, kMax);
    // The cast keeps bytes from 0x80 up, as in UTF-8 text, from counting as negative and turning
    // into question marks where char is signed.
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    return text.size() > kMax ? out + "..." : out;
}

}  // namespace

std::string SpritesMgr::LookUpFlagPath(const std::string& cID_3) const {
    for (const CountryInfo& info : CountryInfos.Infos) {
        // The first record with the code decides, even when its flag name is empty; later
        // duplicates are not looked at.
        if (info.cID_3 != cID_3) continue;
        if (!info.flagName.empty()) return info.flagPath();
        eng::Log::Warning("Country " + Printable(cID_3) + " has no flag name in " + kCountryTable +
                          "; it shows the placeholder flag");
        return CountryInfo::kNullFlag;
    }
    eng::Log::Warning("Country \"" + Printable(cID_3) + "\" is not in " + kCountryTable +
                      "; it shows the placeholder flag");
    return CountryInfo::kNullFlag;
}

SpritesMgr& SpritesMgr::Instance() {
    return eng::Lazy<SpritesMgr>::Get();
}

void SpritesMgr::Init() {
    // The member hides the type of the same name, hence the leading colons. Table and cache are
    // emptied together so that no old path outlives its table.
    CountryInfos = ::CountryInfos{};
    CountryInfoDic.clear();
    std::optional<std::string> text = eng::Resources::LoadText(kCountryTable);
    if (!text) {
        eng::Log::Error(std::string(kCountryTable) + " is missing; every country shows the placeholder flag");
        return;
    }
    ::CountryInfos loaded;
    // Parsing fills a local table, so a failed parse leaves the member empty instead of half
    // filled.
    if (!eng::FromJsonText(*text, loaded, kCountryTable)) return;

    // A record without a code could only ever answer the empty code; it is left out.
    int withoutCode = 0;
    for (CountryInfo& info : loaded.Infos) {
        if (info.cID_3.empty()) {
            ++withoutCode;
            continue;
        }
        CountryInfos.Infos.push_back(std::move(info));
    }
    if (withoutCode > 0)
        eng::Log::Warning(std::string(kCountryTable) + ": " + std::to_string(withoutCode) +
                          " records without a three-letter code were left out");
}

std::string SpritesMgr::GetCountryIconPath(const std::string& cID_3) {
    if (auto cached = CountryInfoDic.find(cID_3); cached != CountryInfoDic.end()) return cached->second;

    std::string path = LookUpFlagPath(cID_3);
    // Placeholder answers are kept too, so an unknown code is scanned for and logged once, not at
    // every request.
    CountryInfoDic.emplace(cID_3, path);
    return path;
}

std::string SpritesMgr::LoadSprite(const std::string& path) {
    if (auto cached = SpritesDic.find(path); cached != SpritesDic.end()) return cached->second;
    // Whatever PictureAt returns is kept for the path; Init does not clear this cache.
    return SpritesDic.emplace(path, AssetPaths::PictureAt(path)).first->second;
}
