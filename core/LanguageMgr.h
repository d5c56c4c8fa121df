#pragma once
// The game's translated texts: one table of rows, each holding one text in 36 languages, looked up
// by row id or by the English text, always in the language the player chose (or the device's).
#include <bitset>
#include <cstddef>
#include <string>
#include <vector>

// One row of "Data/GameLanguageConfig".
struct LanguageUnit {
    int ID = 0;
    std::string English;
    std::string Japanese;
    std::string Korean;
    std::string German;
    std::string French;
    std::string Spanish;
    std::string Portuguese;
    std::string Chinese;
    std::string ChineseSimplified;
    std::string ChineseTraditional;
    std::string Vietnamese;
    std::string Thai;
    std::string Turkish;
    std::string Russian;
    std::string Arabic;
    std::string Indonesian;
    std::string Ukrainian;
    std::string Italian;
    std::string Finnish;
    std::string Greek;
    std::string Hebrew;
    std::string Hungarian;
    std::string Norwegian;
    std::string Polish;
    std::string Romanian;
    std::string SerboCroatian;
    std::string Slovak;
    std::string Swedish;
    std::string Dutch;
    std::string Danish;
    std::string Czech;
    std::string Catalan;
    std::string Bulgarian;
    std::string Latvian;
    std::string Lithuanian;
    std::string Belarusian;

    // The text in the language chosen at this moment.
    std::string GetLanguageStr() const;
    // The text for a device-language number. Languages without a column of their own read English;
    // an empty or missing column gives empty text.
    std::string GetLanguageStr(int lan) const;

    static constexpr std::size_t kColumnCount = 36;
    static constexpr std::size_t kEnglishColumn = 0;
    // The text columns in table order, with their names in the file.
    struct Column {
        const char* name;
        std::string LanguageUnit::*text;
    };
    static const Column kColumns[kColumnCount];

    // What the table row carried: a row without an ID is never found by id, one without an English
    // text never by English text.
    bool hasID = true;
    std::bitset<kColumnCount> presentColumns = std::bitset<kColumnCount>().set();
};

// The whole table file.
struct Languages {
    std::string start = "Start";
    std::vector<LanguageUnit> Units;
};

class LanguageMgr {
public:
    // Created with no table; LoadLanguage fills it once at start-up.
    static LanguageMgr& Instance();

    Languages LanguageConfig;

    // Reads "Data/GameLanguageConfig". A missing or unreadable table leaves no rows (every lookup
    // then shows its miss text); rows with missing columns are kept and reported once per column.
    void LoadLanguage();

    // The first row with that ID, in the chosen language; "<id> Error!" when no row has it.
    std::string GetLanguageStrById(int id) const;
    // The first row whose English text is exactly str, in the chosen language; str itself when none.
    std::string GetLanguageStrByEnglishStr(const std::string& str) const;

    // Saves the device's current language as the chosen one.
    void SetToDefaultLanguage();
};
