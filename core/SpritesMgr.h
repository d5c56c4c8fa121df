#pragma once
// Pictures the game loads by path, and the country table with each country's flag picture.
#include <map>
#include <string>
#include <vector>

#include "engine/data/Json.h"

// One country of "Data/Country".
struct CountryInfo {
    std::string cName;     // English name
    std::string cID_2;     // two-letter code
    std::string cID_3;     // three-letter code, the one the game keys countries by
    std::string flagName;  // flag picture in the flag folder

    static constexpr const char* kFlagFolder = "UISprites/country/";
    // The flag of a country the table does not know (or gives no picture), kept in the flag folder
    // so every answer names a picture there.
    static constexpr const char* kNullFlag = "UISprites/country/Null";

    std::string flagPath() const { return kFlagFolder + flagName; }
};
CARLOT_JSON_RECORD(CountryInfo, cName, cID_2, cID_3, flagName)

struct CountryInfos {
    std::vector<CountryInfo> Infos;
};
CARLOT_JSON_RECORD(CountryInfos, Infos)

class SpritesMgr {
public:
    static SpritesMgr& Instance();

    // Resource path -> the picture found there (its path), or empty text when there is none.
    std::map<std::string, std::string> SpritesDic;
    ::CountryInfos CountryInfos;
    // Three-letter code -> flag path, filled as codes are asked for.
    std::map<std::string, std::string> CountryInfoDic;

    // Loads the country table; called once at start-up. A missing or unreadable table leaves it
    // empty, so every code gets the placeholder flag.
    void Init();

    // The flag path of a country: the first record with that code, else the placeholder flag.
    // Each code's answer is worked out once and kept; an unknown code is reported once.
    std::string GetCountryIconPath(const std::string& cID_3);

    // The picture at a resource path, looked for once and kept; empty text when there is none.
    std::string LoadSprite(const std::string& path);

private:
    std::string LookUpFlagPath(const std::string& cID_3) const;
};
