/*
 * Checks the shipped country table and the lookup that turns a three-letter country code into a
 * flag sprite path. One test parses the raw JSON and compares it with what the manager loads,
 * while the others call Init and then ask for paths. A test with a table of its own puts it in
 * place before Init. Captured log lines show whether a bad code or table was reported.
 */
#include "core/SpritesMgr.h"

#include <regex>
#include <set>
#include <string>

#include "tests/unit/core/CoreTestWorld.h"

namespace {

class SpritesMgrTest : public CoreTestWorld {
protected:
    static SpritesMgr& Mgr() { return SpritesMgr::Instance(); }
    // A running total for the whole test, so later assertions count earlier warnings too.
    std::size_t Warnings() const { return log_.Lines(eng::LogLevel::Warning).size(); }
};

TEST_F(SpritesMgrTest, TheCountryTableHasEveryColumnAndUniqueCodes) {
    std::optional<std::string> text = eng::Resources::LoadText("Data/Country");
    ASSERT_TRUE(text);
    std::optional<eng::Json> json = eng::ParseJson(*text, "Data/Country");
    ASSERT_TRUE(json && json->contains("Infos") && (*json)["Infos"].is_array());
    // A floor, not an exact count: new countries pass, a badly shortened table fails.
    ASSERT_GE((*json)["Infos"].size(), 240u);

    const char* keys[] = {"cName", "cID_2", "cID_3", "flagName"};
    const std::regex two("[A-Z]{2}"), three("[A-Z]{3}"), flag("[a-z]{2}");
    std::set<std::string> codes2, codes3, flags;
    for (const eng::Json& info : (*json)["Infos"]) {
        // Exactly four members are required first, so the iterator below cannot run past the end.
        // The walk also needs eng::Json to keep file order, as sorted keys would put cID_2 ahead
        // of cName.
        ASSERT_EQ(info.size(), std::size(keys)) << info.dump();
        auto it = info.begin();
        for (const char* key : keys) {
            EXPECT_EQ(it.key(), key) << info.dump();
            ASSERT_TRUE(it->is_string() && !it->get<std::string>().empty()) << info.dump();
            ++it;
        }
        const std::string c2 = info["cID_2"], c3 = info["cID_3"], f = info["flagName"];
        EXPECT_TRUE(std::regex_match(c2, two)) << c2;
        EXPECT_TRUE(std::regex_match(c3, three)) << c3;
        EXPECT_TRUE(std::regex_match(f, flag)) << f;
        EXPECT_TRUE(codes2.insert(c2).second) << c2 << " twice";
        EXPECT_TRUE(codes3.insert(c3).second) << c3 << " twice";
        EXPECT_TRUE(flags.insert(f).second) << f << " twice";
    }

    Mgr().Init();
    EXPECT_EQ(Mgr().CountryInfos.Infos.size(), (*json)["Infos"].size());
    EXPECT_TRUE(log_.Lines().empty());
}

TEST_F(SpritesMgrTest, AKnownCountryGetsItsFlagInTheFlagFolder) {
    Mgr().Init();
    EXPECT_EQ(Mgr().GetCountryIconPath("DEU"), "UISprites/country/de");
    EXPECT_EQ(Mgr().GetCountryIconPath("BRA"), "UISprites/country/br");
    EXPECT_EQ(Mgr().CountryInfoDic.at("DEU"), "UISprites/country/de");
}

TEST_F(SpritesMgrTest, AnUnknownCodeGetsThePlaceholderFlagInsideTheFlagFolderAndIsReportedOnce) {
    Mgr().Init();
    for (int i = 0; i < 3; ++i) {
        std::string path = Mgr().GetCountryIconPath("XYZ");
        EXPECT_EQ(path, "UISprites/country/Null");
        // Searching backwards from position 0 can match only there, so this is a starts-with test.
        EXPECT_EQ(path.rfind(CountryInfo::kFlagFolder, 0), 0u) << path;
    }
    EXPECT_EQ(Warnings(), 1u);
    EXPECT_EQ(Mgr().GetCountryIconPath(""), CountryInfo::kNullFlag);
    EXPECT_EQ(Mgr().GetCountryIconPath("deu"), CountryInfo::kNullFlag);  // codes are upper case
    // The empty code and "deu" add one warning each to the first: 1 + 2 = 3.
    EXPECT_EQ(Warnings(), 3u);
    EXPECT_EQ(Mgr().GetCountryIconPath("XYZ"), CountryInfo::kNullFlag);
    // XYZ is still remembered after other codes were reported in between.
    EXPECT_EQ(Warnings(), 3u);
}

TEST_F(SpritesMgrTest, ABrokenTableStillAnswersEveryCodeWithAFlagPath) {
    UseOwnTable("Data/Country",
                R"({"Infos": [{"cName": "Nowhere", "cID_2": "NW"},
                              {"cName": "Blankland", "cID_2": "BL", "cID_3": "BLK", "flagName": ""},
                              {"cName": "Twice", "cID_2": "T1", "cID_3": "TWO", "flagName": "t1"},
                              {"cName": "Twice again", "cID_2": "T2", "cID_3": "TWO", "flagName": "t2"}]})");
    Mgr().Init();
    EXPECT_EQ(Mgr().CountryInfos.Infos.size(), 3u);  // the record without a code is left out
    EXPECT_EQ(Mgr().GetCountryIconPath(""), CountryInfo::kNullFlag);
    EXPECT_EQ(Mgr().GetCountryIconPath("BLK"), CountryInfo::kNullFlag);
    // Both records named TWO are kept in Infos, but the first one decides the path.
    EXPECT_EQ(Mgr().GetCountryIconPath("TWO"), "UISprites/country/t1");

    for (const char* text : {"", "{", "{\"Infos\": 5}", "[]"}) {
        // Dropping the singletons keeps the previous round's table from answering for this one.
        eng::Singletons::ResetAll();
        UseOwnTable("Data/Country", text);
        Mgr().Init();
        EXPECT_TRUE(Mgr().CountryInfos.Infos.empty()) << text;
        EXPECT_EQ(Mgr().GetCountryIconPath("DEU"), CountryInfo::kNullFlag) << text;
    }
}

}  // namespace
