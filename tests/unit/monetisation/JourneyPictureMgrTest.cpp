// Journey pictures: newly won levels uncover the four parts of each picture in table order, the
// result panels read the copy taken at the level's end, and a damaged save starts over.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/AssetPaths.h"
#include "engine/data/Json.h"
#include "engine/data/PlayerPrefs.h"
#include "monetisation/JourneyPictureMgr.h"
#include "tests/support/GameHost.h"
#include "tests/support/LogCapture.h"

namespace {

class JourneyPictures : public ::testing::Test {
protected:
    static JourneyPictureMgr& Pictures() { return JourneyPictureMgr::Instance(); }
    // The raw saved text, so that a test can show that nothing at all was rewritten.
    static std::string Saved() { return eng::PlayerPrefs::GetString("UnlockedPicturesInfoStr", ""); }
    // A missing id reads as 0 too, so the fresh-save test asks HasKey to tell the two apart.
    static int CurId() { return eng::PlayerPrefs::GetInt("CurPictureUnlockId", 0); }
    static UnlockedPictures SavedRecord() {
        UnlockedPictures record;
        EXPECT_TRUE(eng::FromJsonText(Saved(), record, "test"));
        return record;
    }

    GameHost host;
};

TEST_F(JourneyPictures, AFreshSaveStoresTheFirstPictureOfTheSortedTableAtPartZero) {
    Pictures().Init();
    // The table lists its rows out of order; the first of stage 1 comes first.
    const auto& table = Pictures().GamePictures.Pictures;
    ASSERT_EQ(table.size(), 25u);
    for (size_t i = 0; i < table.size(); ++i) {
        // After sorting, a picture's unlock_id equals its place in the list, so the saved id can
        // serve as an index.
        EXPECT_EQ(table[i].unlock_id, static_cast<int>(i));
        EXPECT_NE(AssetPaths::PictureAt("NewSprites/GamePictures/" + table[i].area_name + "/" + table[i].pic_name), "")
            << table[i].pic_name << " has its picture";
        if (i > 0) {
            // Pairs compare by group first and by picture within the group: (1, 4) comes before
            // (2, 1). The strict comparison also rules out two rows with the same pair.
            EXPECT_LT(std::make_pair(table[i - 1].group_id, table[i - 1].pic_id),
                      std::make_pair(table[i].group_id, table[i].pic_id));
        }
    }
    const eng::Json saved = eng::Json::parse(Saved());
    EXPECT_EQ(saved["UnlockedInfo"], eng::Json::array());
    EXPECT_EQ(saved["UnlockingInfo"]["PictureName"], "Farm_Morning");
    EXPECT_EQ(saved["UnlockingInfo"]["GroupId"], 1);
    EXPECT_EQ(saved["UnlockingInfo"]["PictureId"], 1);
    EXPECT_EQ(saved["UnlockingInfo"]["CurrentLockedPart"], 0);
    std::vector<std::string> keys;
    // The order of the keys is checked as well as their names, and it is not alphabetical, so it
    // has to survive writing and reading.
    for (const auto& [key, value] : saved["UnlockingInfo"].items()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"PictureCountry", "PictureArea", "PictureName", "GroupId", "PictureId",
                                              "PictureIntro", "CurrentLockedPart"}));
    EXPECT_FALSE(Pictures().HasPictureToUnlock()) << "no level has ended yet";
    EXPECT_FALSE(eng::PlayerPrefs::HasKey("CurPictureUnlockId"));
}

TEST_F(JourneyPictures, WinsUncoverEveryPictureInTableOrderUntilTheNoneRecordStays) {
    Pictures().Init();
    // A copy of the list, so what the test expects cannot change with the manager during its 25 *
    // 4 = 100 wins.
    const std::vector<PictureUnit> table = Pictures().GamePictures.Pictures;
    for (size_t p = 0; p < table.size(); ++p) {
        for (int part = 0; part < 4; ++part) {
            Pictures().UpdateInfoOnGameWin();
            ASSERT_TRUE(Pictures().HasPictureToUnlock());
            EXPECT_EQ(Pictures().CurPictureName(), table[p].pic_name);
            // The panels read the part as it stood before the win, so the four wins of a picture
            // show 0, 1, 2 and 3, while the saved record is already one further.
            EXPECT_EQ(Pictures().CurPictureWaitingUnlockPart(), part) << "the part this win uncovered";
            EXPECT_EQ(Pictures().CurPictureUnlocked, part == 3);
        }
        const UnlockedPictures record = SavedRecord();
        // The fourth win moves the picture to the unlocked list with its part at 4 and puts the
        // next one in its place at part 0. After the last picture there is no next one to check.
        ASSERT_EQ(record.UnlockedInfo.size(), p + 1);
        EXPECT_EQ(record.UnlockedInfo.back().PictureName, table[p].pic_name);
        EXPECT_EQ(record.UnlockedInfo.back().CurrentLockedPart, 4);
        if (p + 1 < table.size()) {
            EXPECT_EQ(record.UnlockingInfo.PictureName, table[p + 1].pic_name);
            EXPECT_EQ(record.UnlockingInfo.CurrentLockedPart, 0);
            EXPECT_EQ(CurId(), static_cast<int>(p + 1));
        }
    }
    // The journey is over: the none record stays for good.
    EXPECT_TRUE(SavedRecord().UnlockingInfo.IsNone());
    // Wins after the end must neither add a picture nor start the table again.
    for (int extra = 0; extra < 3; ++extra) {
        Pictures().UpdateInfoOnGameWin();
        EXPECT_FALSE(Pictures().HasPictureToUnlock());
        EXPECT_FALSE(Pictures().CurPictureUnlocked);
    }
    EXPECT_EQ(SavedRecord().UnlockedInfo.size(), table.size());
    EXPECT_EQ(Pictures().CurPictureImg(), "");
}

TEST_F(JourneyPictures, ALossAfterTwoWinsShowsPartTwoAndStoresNothing) {
    Pictures().Init();
    Pictures().UpdateInfoOnGameWin();
    Pictures().UpdateInfoOnGameWin();
    const std::string before = Saved();
    Pictures().UpdateInfoOnGameFailed();
    EXPECT_TRUE(Pictures().HasPictureToUnlock());
    // Two wins uncovered parts 0 and 1, so part 2 is the one still waiting. A third win would show
    // the same number but save 3; a loss leaves the saved text as it was.
    EXPECT_EQ(Pictures().CurPictureWaitingUnlockPart(), 2);
    EXPECT_FALSE(Pictures().CurPictureUnlocked);
    EXPECT_EQ(Saved(), before);
    EXPECT_EQ(Pictures().CurPictureImg(), "NewSprites/GamePictures/Valley/Farm_Morning")
        << "the copied picture's sprite is drawn for every picture of the table";
}

TEST_F(JourneyPictures, ASavedRecordGoesOnFromWhereItStood) {
    Pictures().Init();
    // Four wins finish the first picture and the fifth uncovers part 0 of the second, so the win
    // after the restart shows part 1 of River_Bend.
    for (int i = 0; i < 5; ++i) Pictures().UpdateInfoOnGameWin();
    const std::string saved = Saved();
    // The next launch reads the record back.
    Pictures().Init();
    EXPECT_EQ(Saved(), saved);
    Pictures().UpdateInfoOnGameWin();
    EXPECT_EQ(Pictures().CurPictureName(), "River_Bend");
    EXPECT_EQ(Pictures().CurPictureWaitingUnlockPart(), 1);
}

TEST_F(JourneyPictures, ADamagedRecordIsKeptAsideWithOneLineAndTheJourneyStartsOver) {
    // Three ways to fail: text that does not parse, valid JSON of the wrong shape, and a
    // well-formed record with a value out of range. Each ends in the same fresh start.
    const char* damaged[] = {
        "{\"UnlockedInfo\": [",  // cut off
        "[1, 2, 3]",             // not the record
        R"({"UnlockedInfo": [], "UnlockingInfo": {"PictureArea": "Valley", "PictureName": "Farm_Morning",
            "GroupId": 1, "PictureId": 1, "CurrentLockedPart": 9}})",  // a part a picture does not have
    };
    for (const char* text : damaged) {
        SCOPED_TRACE(text);
        // The copy kept from the case before is removed, so the one checked below must come from
        // this Init.
        eng::PlayerPrefs::DeleteKey("UnlockedPicturesInfoStr_Damaged");
        eng::PlayerPrefs::SetString("UnlockedPicturesInfoStr", text);
        // An id other than 0 shows that the restart resets it along with the record.
        eng::PlayerPrefs::SetInt("CurPictureUnlockId", 7);
        LogCapture log;
        Pictures().Init();
        EXPECT_EQ(log.Lines(eng::LogLevel::Warning).size(), 1u);
        EXPECT_EQ(eng::PlayerPrefs::GetString("UnlockedPicturesInfoStr_Damaged", ""), text);
        EXPECT_EQ(SavedRecord().UnlockingInfo.PictureName, "Farm_Morning");
        EXPECT_EQ(CurId(), 0);
        Pictures().UpdateInfoOnGameWin();
        EXPECT_EQ(Pictures().CurPictureWaitingUnlockPart(), 0);
    }
}

TEST_F(JourneyPictures, APictureNameFromTheSaveNeverLeavesThePicturesFolder) {
    // Joined as area and name, these would give NewSprites/GamePictures/../Data, one level above
    // the pictures. The record itself is accepted and a picture still waits, but its image path
    // comes back empty.
    eng::PlayerPrefs::SetString("UnlockedPicturesInfoStr",
                                R"({"UnlockedInfo": [], "UnlockingInfo": {"PictureArea": "..", "PictureName": "Data",
                                    "GroupId": 1, "PictureId": 1, "CurrentLockedPart": 0}})");
    Pictures().Init();
    // The image is read from the copy taken at a level's end, so a level has to end before
    // CurPictureImg is asked.
    Pictures().UpdateInfoOnGameFailed();
    EXPECT_TRUE(Pictures().HasPictureToUnlock());
    EXPECT_EQ(Pictures().CurPictureImg(), "");
}

}  // namespace
