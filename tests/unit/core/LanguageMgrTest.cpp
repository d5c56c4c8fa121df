/*
 * Checks how a text is found by ID or by its English wording and which language column is then
 * shown. Most tests write a small table of their own, load it through the manager, set a saved or
 * device language and compare the lookups. The cells name their own column, so a wrong column
 * shows up in the result itself. Damaged tables are checked through both the fallback texts and
 * the number of log lines. The last test is separate and maps desktop locale names to the same
 * language numbers.
 */
#include "core/LanguageMgr.h"

#include <string>
#include <utility>
#include <vector>

#include "core/PlayerPrefsManager.h"
#include "engine/core/SystemLanguage.h"
#include "engine/data/Json.h"
#include "platform/SystemInfo.h"
#include "tests/unit/core/CoreTestWorld.h"

using eng::SystemLanguage;

namespace {

// Preferences, the device setting and the lookups all carry a language as a plain number, so the
// enum value is converted here.
int Number(SystemLanguage language) {
    return static_cast<int>(language);
}

// A row whose every column says which column it is: "German:Car".
eng::Json Row(int id, const std::string& english) {
    eng::Json row = eng::Json::object();
    row["ID"] = id;
    for (const LanguageUnit::Column& column : LanguageUnit::kColumns)
        row[column.name] = std::string(column.name) + ":" + english;
    // The loop has already filled this column as "English:Car". It is replaced by the bare text
    // because lookups by English compare against exactly this cell.
    row["English"] = english;
    return row;
}

std::string Table(const std::vector<eng::Json>& rows) {
    eng::Json table = {{"Units", rows}};
    return table.dump();
}

class LanguageMgrTest : public CoreTestWorld {
protected:
    // The table has to be in place before LoadLanguage reads it. Tests may change the language
    // afterwards without loading again.
    void Load(const std::vector<eng::Json>& rows) {
        UseOwnTable("Data/GameLanguageConfig", Table(rows));
        LanguageMgr::Instance().LoadLanguage();
    }
    static LanguageMgr& Mgr() { return LanguageMgr::Instance(); }
    // Writes the saved preference directly, past the managers, as an earlier run of the game would
    // have left it.
    static void Choose(SystemLanguage language) {
        eng::PlayerPrefs::SetInt("GameLanguage", Number(language));
    }
    static void Device(SystemLanguage language) { eng::Application::SetSystemLanguage(Number(language)); }
};

TEST_F(LanguageMgrTest, LooksUpByIdAndByEnglishInTheChosenLanguage) {
    Load({Row(1, "Car"), Row(12, "Merge cars to unlock")});
    Choose(SystemLanguage::German);
    EXPECT_EQ(Mgr().GetLanguageStrById(12), "German:Merge cars to unlock");
    EXPECT_EQ(Mgr().GetLanguageStrByEnglishStr("Car"), "German:Car");
    Choose(SystemLanguage::English);
    EXPECT_EQ(Mgr().GetLanguageStrById(1), "Car");
}

// The two lookups miss differently: by ID the number comes back with an error mark, by English the
// requested text comes back as it was.
TEST_F(LanguageMgrTest, MissesShowTheIdWithErrorOrTheEnglishTextItself) {
    Load({Row(1, "Car")});
    Choose(SystemLanguage::French);
    EXPECT_EQ(Mgr().GetLanguageStrById(2), "2 Error!");
    EXPECT_EQ(Mgr().GetLanguageStrById(-7), "-7 Error!");
    EXPECT_EQ(Mgr().GetLanguageStrByEnglishStr("Truck"), "Truck");
    EXPECT_EQ(Mgr().GetLanguageStrByEnglishStr("car"), "car");  // case counts
    // The match is exact, so a trailing blank is not trimmed and makes this a miss.
    EXPECT_EQ(Mgr().GetLanguageStrByEnglishStr("Car "), "Car ");
    EXPECT_EQ(Mgr().GetLanguageStrByEnglishStr(""), "");
}

TEST_F(LanguageMgrTest, BeforeTheTableLoadsEveryLookupMisses) {
    EXPECT_EQ(Mgr().GetLanguageStrById(12), "12 Error!");
    EXPECT_EQ(Mgr().GetLanguageStrByEnglishStr("Level"), "Level");
    // This field has its text without any table, so it can be read before loading.
    EXPECT_EQ(Mgr().LanguageConfig.start, "Start");
}

TEST_F(LanguageMgrTest, TheFirstRowInFileOrderWins) {
    // One later row repeats the ID and another repeats the English text. Their German cells are
    // changed so that a result taken from either would be recognised.
    eng::Json second = Row(5, "Need");
    second["German"] = "zweite";
    eng::Json sameEnglish = Row(6, "Car");
    sameEnglish["German"] = "dritte";
    Load({Row(5, "Car"), second, sameEnglish});
    Choose(SystemLanguage::German);
    EXPECT_EQ(Mgr().GetLanguageStrById(5), "German:Car");
    EXPECT_EQ(Mgr().GetLanguageStrByEnglishStr("Car"), "German:Car");
}

TEST_F(LanguageMgrTest, WithoutAChoiceTheDeviceLanguageIsReadAtEveryLookup) {
    Load({Row(1, "Car")});
    Device(SystemLanguage::Japanese);
    EXPECT_EQ(Mgr().GetLanguageStrById(1), "Japanese:Car");
    Device(SystemLanguage::Polish);
    EXPECT_EQ(Mgr().GetLanguageStrById(1), "Polish:Car");
    // The row's own lookup without an argument follows the same language choice as the manager.
    EXPECT_EQ(Mgr().LanguageConfig.Units[0].GetLanguageStr(), "Polish:Car");
    EXPECT_EQ(PlayerPrefsManager::Instance().GameLanguage(), Number(SystemLanguage::Polish));
    EXPECT_FALSE(eng::PlayerPrefs::HasKey("GameLanguage"));  // reading saves nothing

    // A saved choice outranks the device language, so the later switch to Korean has no effect.
    Choose(SystemLanguage::Spanish);
    Device(SystemLanguage::Korean);
    EXPECT_EQ(Mgr().GetLanguageStrById(1), "Spanish:Car");
}

TEST_F(LanguageMgrTest, DefaultLanguageKeepsTheDeviceLanguageOfThatMoment) {
    Load({Row(1, "Car")});
    Device(SystemLanguage::Italian);
    // This saves the current device language as if the player had chosen it, which is why the
    // switch to Greek no longer matters. The -1 in the check below would reveal that nothing was
    // saved.
    Mgr().SetToDefaultLanguage();
    Device(SystemLanguage::Greek);
    EXPECT_EQ(eng::PlayerPrefs::GetInt("GameLanguage", -1), Number(SystemLanguage::Italian));
    EXPECT_EQ(Mgr().GetLanguageStrById(1), "Italian:Car");
}

// Every device-language number and the column it reads.
TEST_F(LanguageMgrTest, EachLanguageNumberReadsItsColumn) {
    using L = SystemLanguage;
    // Languages without a column of their own read English, and so does plain Chinese, since only
    // the simplified and traditional forms have columns. The last entries lie outside the enum: 43
    // is one past Unknown.
    const std::vector<std::pair<int, std::string>> cases = {
        {Number(L::Afrikaans), "English"},
        {Number(L::Arabic), "Arabic"},
        {Number(L::Basque), "English"},
        {Number(L::Belarusian), "Belarusian"},
        {Number(L::Bulgarian), "Bulgarian"},
        {Number(L::Catalan), "English"},
        {Number(L::Chinese), "English"},
        {Number(L::Czech), "Czech"},
        {Number(L::Danish), "Danish"},
        {Number(L::Dutch), "Dutch"},
        {Number(L::English), "English"},
        {Number(L::Estonian), "English"},
        {Number(L::Faroese), "English"},
        {Number(L::Finnish), "Finnish"},
        {Number(L::French), "French"},
        {Number(L::German), "German"},
        {Number(L::Greek), "Greek"},
        {Number(L::Hebrew), "Hebrew"},
        {Number(L::Hungarian), "Hungarian"},
        {Number(L::Icelandic), "English"},
        {Number(L::Indonesian), "Indonesian"},
        {Number(L::Italian), "Italian"},
        {Number(L::Japanese), "Japanese"},
        {Number(L::Korean), "Korean"},
        {Number(L::Latvian), "Latvian"},
        {Number(L::Lithuanian), "Lithuanian"},
        {Number(L::Norwegian), "Norwegian"},
        {Number(L::Polish), "Polish"},
        {Number(L::Portuguese), "Portuguese"},
        {Number(L::Romanian), "Romanian"},
        {Number(L::Russian), "Russian"},
        {Number(L::SerboCroatian), "English"},
        {Number(L::Slovak), "Slovak"},
        {Number(L::Slovenian), "English"},
        {Number(L::Spanish), "Spanish"},
        {Number(L::Swedish), "English"},
        {Number(L::Thai), "Thai"},
        {Number(L::Turkish), "Turkish"},
        {Number(L::Ukrainian), "English"},
        {Number(L::Vietnamese), "Vietnamese"},
        {Number(L::ChineseSimplified), "ChineseSimplified"},
        {Number(L::ChineseTraditional), "ChineseTraditional"},
        {Number(L::Unknown), "English"},
        {-1, "English"},
        {43, "English"},
        {1000, "English"},
    };
    Load({Row(1, "Car")});
    // Passing the number straight to the row leaves the saved and device languages out of this
    // test.
    const LanguageUnit& unit = Mgr().LanguageConfig.Units.at(0);
    for (const auto& [number, column] : cases) {
        // The English cell holds the bare text, while the others carry their column name in front.
        std::string expected = column == "English" ? "Car" : column + ":Car";
        EXPECT_EQ(unit.GetLanguageStr(number), expected) << "language " << number;
    }
    // The loop takes its numbers from the enum itself, so it could pass with shifted values. These
    // two checks tie the enum to fixed numbers, which matters because the numbers are what gets
    // saved.
    EXPECT_EQ(Number(L::Hungarian), 18);
    EXPECT_EQ(Number(L::Unknown), 42);
}

// A column that is present but empty is a valid text: it is shown as it is, with no fallback to
// English and no warning.
TEST_F(LanguageMgrTest, AnEmptyColumnShowsEmptyTextNotEnglish) {
    eng::Json row = Row(3, "Level");
    row["Thai"] = "";
    Load({row});
    Choose(SystemLanguage::Thai);
    EXPECT_EQ(Mgr().GetLanguageStrById(3), "");
    EXPECT_EQ(Mgr().GetLanguageStrByEnglishStr("Level"), "");
    EXPECT_TRUE(log_.Lines(eng::LogLevel::Warning).empty());
}

TEST_F(LanguageMgrTest, AMissingColumnShowsEmptyAndIsReportedOncePerColumn) {
    eng::Json noJapanese = Row(1, "Car");
    noJapanese.erase("Japanese");
    eng::Json alsoNoJapanese = Row(2, "Need");
    alsoNoJapanese.erase("Japanese");
    alsoNoJapanese["Korean"] = 7;  // not a text: counts as missing
    Load({noJapanese, alsoNoJapanese, Row(3, "Level")});

    Choose(SystemLanguage::Japanese);
    // Repeated lookups over two rows must not add warnings; the count checked at the end depends
    // on it.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Mgr().GetLanguageStrById(1), "");
        EXPECT_EQ(Mgr().GetLanguageStrByEnglishStr("Need"), "");
    }
    EXPECT_EQ(Mgr().GetLanguageStrById(3), "Japanese:Level");
    Choose(SystemLanguage::Korean);
    EXPECT_EQ(Mgr().GetLanguageStrById(2), "");
    // Only row 2 lost its Korean text, so row 1 still shows its own.
    EXPECT_EQ(Mgr().GetLanguageStrById(1), "Korean:Car");

    // Two warnings cover three missing cells: the Japanese one names both rows together, the
    // Korean one stands alone.
    std::vector<LogCapture::Line> warnings = log_.Lines(eng::LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_NE(warnings[0].text.find("Japanese"), std::string::npos);
    EXPECT_NE(warnings[0].text.find("rows 1, 2"), std::string::npos);
    EXPECT_NE(warnings[1].text.find("Korean"), std::string::npos);
}

TEST_F(LanguageMgrTest, ARowWithoutIdOrEnglishIsFoundOnlyByWhatItHas) {
    // The row is built with ID 0 and then loses it, so the lookup of 0 below shows that a missing
    // ID does not count as zero.
    eng::Json noId = Row(0, "Coming Soon");
    noId.erase("ID");
    eng::Json noEnglish = Row(4, "");
    noEnglish.erase("English");
    Load({noId, noEnglish, "not a row"});
    Choose(SystemLanguage::Dutch);
    EXPECT_EQ(Mgr().GetLanguageStrByEnglishStr("Coming Soon"), "Dutch:Coming Soon");
    EXPECT_EQ(Mgr().GetLanguageStrById(0), "0 Error!");
    EXPECT_EQ(Mgr().GetLanguageStrById(4), "Dutch:");
    EXPECT_EQ(Mgr().GetLanguageStrByEnglishStr(""), "");
    // The stray string is dropped, while both incomplete rows are kept and can be found by the key
    // they still have.
    EXPECT_EQ(Mgr().LanguageConfig.Units.size(), 2u);
    EXPECT_EQ(log_.Lines(eng::LogLevel::Warning).size(), 3u);  // the stray entry, the ID, the English
}

TEST_F(LanguageMgrTest, AMissingOrBrokenTableLeavesEveryTextAtItsMissText) {
    // The list covers text that does not parse, a top level that is no object, a "Units" that is
    // no list, and an object without "Units".
    const std::vector<std::string> broken = {"", "{\"Units\": [", "[1, 2]", "{\"Units\": 3}",
                                             "{\"start\": 1}"};
    for (const std::string& text : broken) {
        // Each round needs a new manager, so that rows or state from the table before cannot hide
        // a failure.
        eng::Singletons::ResetAll();
        UseOwnTable("Data/GameLanguageConfig", text);
        Mgr().LoadLanguage();
        EXPECT_TRUE(Mgr().LanguageConfig.Units.empty()) << text;
        EXPECT_EQ(Mgr().GetLanguageStrById(131), "131 Error!") << text;
        EXPECT_EQ(Mgr().GetLanguageStrByEnglishStr("Car"), "Car") << text;
        // Holds for the table that carries a numeric "start" as well: the value is not taken over.
        EXPECT_EQ(Mgr().LanguageConfig.start, "Start") << text;
    }
    // The log runs on through all rounds, so equal counts mean one error per broken table.
    EXPECT_EQ(log_.Lines(eng::LogLevel::Error).size(), broken.size());
}

}  // namespace

namespace {

// The encoding after the dot and the modifier after the at sign do not change the result, and
// neither does upper case. The region decides between the Chinese forms: CN and SG give
// simplified, TW and HK traditional, and no region gives plain Chinese. Unknown codes, including
// the three-letter "ger", give Unknown, which the column test above maps to English.
TEST(SystemInfoLanguage, DesktopLocalesGiveTheirLanguageNumbers) {
    using L = SystemLanguage;
    const std::vector<std::pair<std::string, L>> cases = {
        {"de_AT.UTF-8", L::German},
        {"en_US", L::English},
        {"pt_BR.UTF-8@euro", L::Portuguese},
        {"nb_NO.UTF-8", L::Norwegian},
        {"sr_RS@latin", L::SerboCroatian},
        {"he_IL", L::Hebrew},
        {"zh_CN.UTF-8", L::ChineseSimplified},
        {"zh_SG", L::ChineseSimplified},
        {"zh_TW.UTF-8", L::ChineseTraditional},
        {"zh_HK", L::ChineseTraditional},
        {"zh", L::Chinese},
        {"JA_JP", L::Japanese},
        {"hu", L::Hungarian},
        {"C", L::Unknown},
        {"C.UTF-8", L::Unknown},
        {"POSIX", L::Unknown},
        {"", L::Unknown},
        {"xx_YY", L::Unknown},
        {"ger_DE", L::Unknown},
    };
    for (const auto& [locale, language] : cases)
        EXPECT_EQ(SystemInfo::LanguageOfLocale(locale), Number(language)) << locale;
}

}  // namespace
