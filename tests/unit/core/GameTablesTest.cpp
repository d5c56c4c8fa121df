// The language and mission tables as the game ships them.
#include <optional>
#include <set>
#include <string>

#include "core/LanguageMgr.h"
#include "engine/data/Json.h"
#include "tests/unit/core/CoreTestWorld.h"

namespace {

// Both failures are recorded without ending the test, and the caller then gets an empty object, so
// its own ASSERT on the list key stops it. A missing asset reports both messages, because there is
// no text to parse either.
eng::Json LoadAsset(const std::string& path) {
    std::optional<std::string> text = eng::Resources::LoadText(path);
    if (!text) ADD_FAILURE() << path << " is missing";
    std::optional<eng::Json> json = text ? eng::ParseJson(*text, path) : std::nullopt;
    if (!json) ADD_FAILURE() << path << " is not JSON";
    return json.value_or(eng::Json::object());
}

class GameTablesTest : public CoreTestWorld {};

TEST_F(GameTablesTest, EveryLanguageRowHasAnIdAndAllItsTexts) {
    eng::Json table = LoadAsset("Data/GameLanguageConfig");
    ASSERT_TRUE(table.contains("Units") && table["Units"].is_array());
    // Insertion into a set reports false for a value already present, which is how repeated IDs
    // and repeated English texts are caught below.
    std::set<int> ids;
    std::set<std::string> english;
    for (const eng::Json& row : table["Units"]) {
        ASSERT_TRUE(row.is_object());
        ASSERT_TRUE(row.contains("ID") && row["ID"].is_number_integer()) << row.dump();
        int id = row["ID"].get<int>();
        EXPECT_TRUE(ids.insert(id).second) << "row " << id << " twice";
        // The ID first, then the columns in table order, and nothing else.
        ASSERT_EQ(row.size(), 1 + LanguageUnit::kColumnCount) << "row " << id;
        // The fatal size check above guarantees that one step per column stays inside the row.
        // Comparing keys by position needs eng::Json to keep members in text order; an object that
        // sorted its keys would not yield "ID" first.
        auto it = row.begin();
        EXPECT_EQ(it.key(), "ID");
        for (const LanguageUnit::Column& column : LanguageUnit::kColumns) {
            ++it;
            EXPECT_EQ(it.key(), column.name) << "row " << id;
            ASSERT_TRUE(it->is_string()) << "row " << id << " " << column.name;
            const std::string text = it->get<std::string>();
            EXPECT_FALSE(text.empty()) << "row " << id << " " << column.name;
            EXPECT_EQ(text.find('{'), std::string::npos) << "row " << id << " " << column.name;
        }
        // The English text is itself a lookup key and the first matching row wins, so a second row
        // with the same text could not be reached by it.
        EXPECT_TRUE(english.insert(row["English"].get<std::string>()).second) << "row " << id;
    }
}

TEST_F(GameTablesTest, TheTextsTheGameAsksForAreInTheLanguageTable) {
    LanguageMgr::Instance().LoadLanguage();
    EXPECT_TRUE(log_.Lines().empty());
    eng::PlayerPrefs::SetInt("GameLanguage", 30);  // Russian: a miss would show English or "Error!"
    const LanguageMgr& mgr = LanguageMgr::Instance();
    for (int id : {12, 131, 132, 133, 134, 135})
        EXPECT_EQ(mgr.GetLanguageStrById(id).find("Error!"), std::string::npos) << id;
    // A miss returns the text that was asked for, so inequality proves a hit. A Russian column
    // that merely repeated the English would fail here too.
    for (const char* english : {"Car", "Need", "Level", "You Won!", "You Failed", "Coming Soon"})
        EXPECT_NE(mgr.GetLanguageStrByEnglishStr(english), english) << english;

    eng::Json missions = LoadAsset("Data/Missions");
    ASSERT_TRUE(missions.contains("Unites"));
    for (const eng::Json& mission : missions["Unites"]) {
        // A mission without "Text" yields an empty string, which a miss hands back unchanged, so
        // the inequality below fails for it as well.
        std::string text = mission.value("Text", "");
        EXPECT_NE(mgr.GetLanguageStrByEnglishStr(text), text) << "mission " << mission.value("ID", 0);
    }
}

TEST_F(GameTablesTest, TheMissionTableHasTheMissionsTheGameReportsTo) {
    eng::Json missions = LoadAsset("Data/Missions");
    ASSERT_TRUE(missions.contains("Unites") && missions["Unites"].is_array());
    // A type outside this set fails the test, but a listed type that no mission uses does not.
    const std::set<std::string> kinds = {"mergeCar",    "mergeCarLv",   "breakRecord",
                                         "setNickName", "tryAutoMerge", "watchAds",
                                         "buyNewSkin",  "touchFuel",    "unlockPlace"};
    const char* keys[] = {"ID", "IsRepeat", "Type", "Text", "Value", "Progress", "Finished", "Reward"};
    std::set<int> ids;
    for (const eng::Json& mission : missions["Unites"]) {
        // This must be fatal: the loop below advances the iterator once per key and would run past
        // the end of a shorter mission.
        ASSERT_EQ(mission.size(), std::size(keys));
        auto it = mission.begin();
        for (const char* key : keys)
            EXPECT_EQ((it++).key(), key);
        int id = mission["ID"].get<int>();
        EXPECT_TRUE(ids.insert(id).second) << "mission " << id << " twice";
        EXPECT_TRUE(kinds.count(mission["Type"].get<std::string>())) << "mission " << id;
        EXPECT_GT(mission["Value"].get<int>(), 0) << "mission " << id;
        EXPECT_GT(mission["Reward"].get<int>(), 0) << "mission " << id;
        // The table has to describe untouched missions, so progress starts at zero and nothing is
        // finished yet.
        EXPECT_EQ(mission["Progress"].get<int>(), 0) << "mission " << id;
        EXPECT_FALSE(mission["Finished"].get<bool>()) << "mission " << id;
    }
    // These IDs must exist, while additional ones are accepted. Numbers left out of the list, such
    // as 3 or 6, are simply not required.
    for (int id : {1, 2, 5, 7, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 28})
        EXPECT_TRUE(ids.count(id)) << "mission " << id << " is missing";
}

}  // namespace
