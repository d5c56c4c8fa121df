#pragma once
// Country names of the leaderboard: the three-letter codes of "Data/Country" with their English names.
#include <map>
#include <optional>
#include <string>

#include "core/SpritesMgr.h"

class CountryMgr {
public:
    static CountryMgr& Instance();

    ::CountryInfos CountryInfos;
    std::map<std::string, std::string> CountryDic;

    // Loads the table; a missing or unreadable one leaves every country without a name.
    void Init();
    // The name of a code, or none for a code not in the table (or an empty one).
    std::optional<std::string> GetCountryFullName(const std::string& threeLetterIso) const;
};
