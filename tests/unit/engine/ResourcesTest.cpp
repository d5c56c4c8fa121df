/*
 * Checks how Resources finds text files and lists folders under one root. The root is shared
 * static state, so the fixture builds a small tree in a temporary folder, points the root at its
 * assets subfolder before each test and sets it to the empty path afterwards. The tests work on
 * that tree, except the last, which takes the root from an environment variable.
 */
#include "engine/data/Resources.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;
using eng::Resources;

namespace {

class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Sits beside assets, not in it, so a path that escapes the root has a real file to find.
        Write("outside.txt", "secret");
        Write("assets/Data/MergeInfo.json", "{\"merge\":1}");
        Write("assets/Data/Notes.txt", "notes");
        Write("assets/Data/Both.json", "json first");
        Write("assets/Data/Both.txt", "then txt");
        Write("assets/Data/Plain", "as given");
        Write("assets/Data/Plain.json", "not this");
        Write("assets/UIPrefab/UIStart.json", "{}");
        Write("assets/Music/win.wav", "");
        Write("assets/Music/coin.ogg", "");
        Write("assets/Music/coin.wav", "");
        Write("assets/Music/.hidden", "");
        fs::create_directories(dir_ / "assets/Music/Extra");
        Resources::SetRoot((dir_ / "assets").string());
    }
    void TearDown() override { Resources::SetRoot(""); }

    void Write(const std::string& name, const std::string& text) {
        fs::create_directories((dir_ / name).parent_path());
        std::ofstream(dir_ / name, std::ios::binary) << text;
    }

    TempDir dir_;
};

}  // namespace

TEST_F(ResourcesTest, LoadsTextWithOrWithoutItsEnding) {
    struct Case {
        const char* path;
        const char* text;
    };
    // An exact name wins over an added ending, so Data/Plain gives "as given" and not Plain.json.
    // Without an exact match .json wins over .txt, so Data/Both gives "json first". Backslashes
    // work as separators.
    const Case cases[] = {
        {"Data/MergeInfo", "{\"merge\":1}"},
        {"Data\\MergeInfo", "{\"merge\":1}"},
        {"Data/MergeInfo.json", "{\"merge\":1}"},
        {"Data/Notes", "notes"},
        {"Data/Both", "json first"},
        {"Data/Both.txt", "then txt"},
        {"Data/Plain", "as given"},
        {"UIPrefab\\UIStart", "{}"},
        {"./Data//MergeInfo", "{\"merge\":1}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        auto text = Resources::LoadText(c.path);
        // ASSERT ends the test here, since dereferencing an empty optional below would be
        // undefined.
        ASSERT_TRUE(text.has_value());
        EXPECT_EQ(*text, c.text);
        EXPECT_TRUE(Resources::Exists(c.path));
    }
}

TEST_F(ResourcesTest, AMissIsQuiet) {
    LogCapture log;
    // Data and Music/Extra exist but are folders, and the empty path is the root itself, so none
    // of them loads as text.
    for (const char* path : {"Data/Nothing", "Data", "Music/Extra", "", "Nowhere/MergeInfo"}) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(Resources::LoadText(path).has_value());
        EXPECT_FALSE(Resources::Exists(path));
    }
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(ResourcesTest, PathsThatLeaveTheRootAreRefused) {
    const std::string absolute = (dir_ / "outside").string();
    // The last entry passes its length, 14 + 1 + 14 = 29, so the string keeps the zero byte and
    // the part after it.
    for (const std::string& path : {std::string("../outside"), std::string("Data/../../outside.txt"),
                                    std::string("Data\\..\\..\\outside"), absolute, "\\" + absolute,
                                    std::string("Data/MergeInfo\0/../../outside", 29)}) {
        SCOPED_TRACE(path);
        LogCapture log;
        EXPECT_FALSE(Resources::LoadText(path).has_value());
        EXPECT_EQ(log.Lines(eng::LogLevel::Warning).size(), 1u);
        EXPECT_FALSE(Resources::Exists(path));
        EXPECT_TRUE(Resources::List(path).empty());
    }
}

TEST_F(ResourcesTest, ListGivesSortedNamesWithoutEndings) {
    // coin.ogg and coin.wav merge into one coin, .hidden is left out, the folder Extra is kept,
    // and capitals sort before small letters.
    EXPECT_EQ(Resources::List("Music"), (std::vector<std::string>{"Extra", "coin", "win"}));
    EXPECT_EQ(Resources::List("Data\\"), (std::vector<std::string>{"Both", "MergeInfo", "Notes", "Plain"}));
    EXPECT_EQ(Resources::List(""), (std::vector<std::string>{"Data", "Music", "UIPrefab"}));
    EXPECT_TRUE(Resources::List("Nowhere").empty());
}

TEST_F(ResourcesTest, TheDefaultRootComesFromTheEnvironment) {
    const char* saved = getenv("CARLOT_ASSETS");
    // Copied because setenv and unsetenv may invalidate the pointer that getenv returned.
    const std::string previous = saved ? saved : "";
    setenv("CARLOT_ASSETS", dir_.Path().c_str(), 1);
    // Setting an empty root picks up the variable's current value, so this must follow setenv.
    Resources::SetRoot("");
    EXPECT_EQ(Resources::Root(), dir_.Path().string());
    EXPECT_EQ(Resources::LoadText("outside"), "secret");
    unsetenv("CARLOT_ASSETS");
    Resources::SetRoot("");
    EXPECT_EQ(Resources::Root(), CARLOT_ASSETS_DIR);
    if (saved) setenv("CARLOT_ASSETS", previous.c_str(), 1);
}
