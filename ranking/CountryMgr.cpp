/*
 * Reads the country table into a list and a map, then answers lookups from the map alone. Init has
 * to run before the first lookup, and each run starts both over, so no old names stay behind.
 */
#include "ranking/CountryMgr.h"

#include "engine/core/Log.h"
#include "engine/core/Singleton.h"
#include "engine/data/Resources.h"

namespace {
constexpr const char* kCountryTable = "Data/Country";
}

CountryMgr& CountryMgr::Instance() { return eng::Lazy<CountryMgr>::Get(); }

void CountryMgr::Init() {
    CountryInfos = ::CountryInfos{};
    CountryDic.clear();
    std::optional<std::string> text = eng::Resources::LoadText(kCountryTable);
    if (!text) {
        eng::Log::Error(std::string(kCountryTable) + " is missing; the leaderboard shows no country names");
        return;
    }
    if (!eng::FromJsonText(*text, CountryInfos, kCountryTable)) return;
    // emplace keeps the first name of a code, so a later row with the same cID_3 changes nothing.
    for (const CountryInfo& info : CountryInfos.Infos)
        if (!info.cID_3.empty()) CountryDic.emplace(info.cID_3, info.cName);
}

std::optional<std::string> CountryMgr::GetCountryFullName(const std::string& threeLetterIso) const {
    if (threeLetterIso.empty()) return std::nullopt;
    auto it = CountryDic.find(threeLetterIso);
    if (it == CountryDic.end()) return std::nullopt;
    return it->second;
}
