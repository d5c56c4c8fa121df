/*
 * Loads the translation table from a JSON resource and answers text lookups from it. LoadLanguage
 * turns each row object into a LanguageUnit through ReadUnit, gathering the gaps so that
 * ReportMissing can log them together. A lookup scans the rows in file order, and the row it finds
 * picks a column through ColumnFor from the language number saved at that moment. No text is
 * cached per language, so changing the number needs no reload. Until LoadLanguage has run, lookups
 * find no rows.
 */
#include "core/LanguageMgr.h"

#include <map>
#include <optional>
#include <utility>

#include "core/PlayerPrefsManager.h"
#include "engine/core/Log.h"
#include "engine/core/Singleton.h"
#include "engine/core/SystemLanguage.h"
#include "engine/data/Json.h"
#include "engine/data/Resources.h"
#include "platform/SystemInfo.h"

namespace {

constexpr const char* kTablePath = "Data/GameLanguageConfig";

using Text = std::string LanguageUnit::*;

// The column a device-language number reads. Catalan, plain Chinese, Serbo-Croatian, Swedish and
// Ukrainian have columns in the table, but the language numbers never pick them: they read English
// like every other language without a column.
Text ColumnFor(int lan) {
    using L = eng::SystemLanguage;
    // Numbers that match no language at all also end in the default and read English.
    switch (static_cast<L>(lan)) {
        case L::Arabic:
            return &LanguageUnit::Arabic;
        case L::Belarusian:
            return &LanguageUnit::Belarusian;
        case L::Bulgarian:
            return &LanguageUnit::Bulgarian;
        case L::Czech:
            return &LanguageUnit::Czech;
        case L::Danish:
            return &LanguageUnit::Danish;
        case L::Dutch:
            return &LanguageUnit::Dutch;
        case L::Finnish:
            return &LanguageUnit::Finnish;
        case L::French:
            return &LanguageUnit::French;
        case L::German:
            return &LanguageUnit::German;
        case L::Greek:
            return &LanguageUnit::Greek;
        case L::Hebrew:
            return &LanguageUnit::Hebrew;
        case L::Hungarian:
            return &LanguageUnit::Hungarian;
        case L::Indonesian:
            return &LanguageUnit::Indonesian;
        case L::Italian:
            return &LanguageUnit::Italian;
        case L::Japanese:
            return &LanguageUnit::Japanese;
        case L::Korean:
            return &LanguageUnit::Korean;
        case L::Latvian:
            return &LanguageUnit::Latvian;
        case L::Lithuanian:
            return &LanguageUnit::Lithuanian;
        case L::Norwegian:
            return &LanguageUnit::Norwegian;
        case L::Polish:
            return &LanguageUnit::Polish;
        case L::Portuguese:
            return &LanguageUnit::Portuguese;
        case L::Romanian:
            return &LanguageUnit::Romanian;
        case L::Russian:
            return &LanguageUnit::Russian;
        case L::Slovak:
            return &LanguageUnit::Slovak;
        case L::Spanish:
            return &LanguageUnit::Spanish;
        case L::Thai:
            return &LanguageUnit::Thai;
        case L::Turkish:
            return &LanguageUnit::Turkish;
        case L::Vietnamese:
            return &LanguageUnit::Vietnamese;
        case L::ChineseSimplified:
            return &LanguageUnit::ChineseSimplified;
        case L::ChineseTraditional:
            return &LanguageUnit::ChineseTraditional;
        default:
            return &LanguageUnit::English;
    }
}

// The type test comes first, so text such as "7" is not taken as an ID. An integer that FromJson
// refuses gives nullopt too, and the row then counts as having no ID.
std::optional<int> WholeNumber(const eng::Json& value) {
    int number = 0;
    if (!value.is_number_integer() || !eng::FromJson(value, number)) return std::nullopt;
    return number;
}

// Reads one row. Columns that are absent or not text stay empty and are noted in missing (column
// name -> row ids); the row is kept so the rest of its texts still show.
LanguageUnit ReadUnit(const eng::Json& row, std::map<std::string, std::vector<std::string>>& missing) {
    LanguageUnit unit;
    auto id = row.find("ID");
    std::optional<int> number = id == row.end() ? std::nullopt : WholeNumber(*id);
    // A row without an ID keeps the number 0, so this flag is what tells it from a row whose ID
    // really is 0.
    unit.hasID = number.has_value();
    if (number) unit.ID = *number;
    const std::string rowName = number ? std::to_string(*number) : "without ID";

    for (std::size_t i = 0; i < LanguageUnit::kColumnCount; ++i) {
        const LanguageUnit::Column& column = LanguageUnit::kColumns[i];
        auto it = row.find(column.name);
        if (it != row.end() && it->is_string()) {
            unit.*column.text = it->get<std::string>();
        } else {
            // The bitset starts full and only gaps are cleared. Bit i belongs to kColumns[i] and
            // tells an absent text from one that is present but empty.
            unit.presentColumns.reset(i);
            missing[column.name].push_back(rowName);
        }
    }
    return unit;
}

// Gives one warning per column, in alphabetical order of the names, instead of one per gap. If
// rows 12 and 15 lack Thai, it says "no Thai text in rows 12, 15; it shows empty".
void ReportMissing(const std::map<std::string, std::vector<std::string>>& missing) {
    for (const auto& [name, rows] : missing) {
        std::string list;
        for (const std::string& row : rows)
            list += (list.empty() ? "" : ", ") + row;
        eng::Log::Warning(std::string(kTablePath) + ": no " + name + " text in row" +
                          (rows.size() == 1 ? " " : "s ") + list + "; it shows empty");
    }
}

}  // namespace

// English must stay first, because kEnglishColumn is 0 and the bits of presentColumns follow this
// order. A new language needs a member, an entry here and a higher kColumnCount, plus a case in
// ColumnFor if a language number should pick it. With fewer entries than kColumnCount, the rest
// would have null names, which ReadUnit would then look up.
const LanguageUnit::Column LanguageUnit::kColumns[LanguageUnit::kColumnCount] = {
    {"English", &LanguageUnit::English},
    {"Japanese", &LanguageUnit::Japanese},
    {"Korean", &LanguageUnit::Korean},
    {"German", &LanguageUnit::German},
    {"French", &LanguageUnit::French},
    {"Spanish", &LanguageUnit::Spanish},
    {"Portuguese", &LanguageUnit::Portuguese},
    {"Chinese", &LanguageUnit::Chinese},
    {"ChineseSimplified", &LanguageUnit::ChineseSimplified},
    {"ChineseTraditional", &LanguageUnit::ChineseTraditional},
    {"Vietnamese", &LanguageUnit::Vietnamese},
    {"Thai", &LanguageUnit::Thai},
    {"Turkish", &LanguageUnit::Turkish},
    {"Russian", &LanguageUnit::Russian},
    {"Arabic", &LanguageUnit::Arabic},
    {"Indonesian", &LanguageUnit::Indonesian},
    {"Ukrainian", &LanguageUnit::Ukrainian},
    {"Italian", &LanguageUnit::Italian},
    {"Finnish", &LanguageUnit::Finnish},
    {"Greek", &LanguageUnit::Greek},
    {"Hebrew", &LanguageUnit::Hebrew},
    {"Hungarian", &LanguageUnit::Hungarian},
    {"Norwegian", &LanguageUnit::Norwegian},
    {"Polish", &LanguageUnit::Polish},
    {"Romanian", &LanguageUnit::Romanian},
    {"SerboCroatian", &LanguageUnit::SerboCroatian},
    {"Slovak", &LanguageUnit::Slovak},
    {"Swedish", &LanguageUnit::Swedish},
    {"Dutch", &LanguageUnit::Dutch},
    {"Danish", &LanguageUnit::Danish},
    {"Czech", &LanguageUnit::Czech},
    {"Catalan", &LanguageUnit::Catalan},
    {"Bulgarian", &LanguageUnit::Bulgarian},
    {"Latvian", &LanguageUnit::Latvian},
    {"Lithuanian", &LanguageUnit::Lithuanian},
    {"Belarusian", &LanguageUnit::Belarusian},
};

std::string LanguageUnit::GetLanguageStr() const {
    return GetLanguageStr(PlayerPrefsManager::Instance().GameLanguage());
}

std::string LanguageUnit::GetLanguageStr(int lan) const {
    // ColumnFor gives a pointer to a member, applied here to this row. A gap in the chosen column
    // is not filled from English.
    return this->*ColumnFor(lan);
}

LanguageMgr& LanguageMgr::Instance() {
    return eng::Lazy<LanguageMgr>::Get();
}

// Lookups use the saved number from the next call on, and LanguageSetting labels notice it in
// their next Update.
void LanguageMgr::SetToDefaultLanguage() {
    PlayerPrefsManager::Instance().SetGameLanguage(SystemInfo::SystemLanguage());
}

void LanguageMgr::LoadLanguage() {
    // Cleared first, so each early return below leaves an empty table instead of old rows, and a
    // second load replaces the rows instead of adding to them.
    LanguageConfig = Languages{};
    std::optional<std::string> text = eng::Resources::LoadText(kTablePath);
    if (!text) {
        eng::Log::Error(std::string(kTablePath) + " is missing; texts show their miss texts");
        return;
    }
    std::optional<eng::Json> json = eng::ParseJson(*text, kTablePath);
    if (!json) return;
    if (!json->is_object()) {
        eng::Log::Error(std::string(kTablePath) + " is not a table object; texts show their miss texts");
        return;
    }
    // This entry is optional: without it the default "Start" stays and the rows are still read.
    if (auto start = json->find("start"); start != json->end() && start->is_string())
        LanguageConfig.start = start->get<std::string>();

    auto units = json->find("Units");
    if (units == json->end() || !units->is_array()) {
        eng::Log::Error(std::string(kTablePath) + " has no Units list; texts show their miss texts");
        return;
    }
    std::map<std::string, std::vector<std::string>> missing;
    int skipped = 0;
    int withoutId = 0;
    // A bad entry is counted and skipped so that the others still load. Rows keep their file
    // order, which decides which of two rows with the same ID is found.
    for (const eng::Json& row : *units) {
        if (!row.is_object()) {
            ++skipped;
            continue;
        }
        LanguageConfig.Units.push_back(ReadUnit(row, missing));
        if (!LanguageConfig.Units.back().hasID) ++withoutId;
    }
    if (skipped > 0)
        eng::Log::Warning(std::string(kTablePath) + ": " + std::to_string(skipped) +
                          " entries of Units are not rows and were left out");
    if (withoutId > 0)
        eng::Log::Warning(std::string(kTablePath) + ": " + std::to_string(withoutId) +
                          " rows have no whole-number ID; only their English text finds them");
    ReportMissing(missing);
}

// The scan ends at the first match even if its text is empty, so the error text means that no row
// has the ID.
std::string LanguageMgr::GetLanguageStrById(int id) const {
    for (const LanguageUnit& unit : LanguageConfig.Units)
        if (unit.hasID && unit.ID == id) return unit.GetLanguageStr();
    return std::to_string(id) + " Error!";
}

// A row without an English column has an empty English text, so the bit test keeps an empty str
// from matching it. The comparison is exact: "start" does not find "Start".
std::string LanguageMgr::GetLanguageStrByEnglishStr(const std::string& str) const {
    for (const LanguageUnit& unit : LanguageConfig.Units)
        if (unit.presentColumns.test(LanguageUnit::kEnglishColumn) && unit.English == str)
            return unit.GetLanguageStr();
    return str;
}
