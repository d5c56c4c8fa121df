/*
 * Checks how the mission store loads its list, counts progress, pays out claims and survives
 * damaged data. Init reads the saved list from PlayerPrefs, or the table from the game's data when
 * nothing usable is saved, and each update that reaches a mission writes the whole list back. The
 * tests therefore compare two views, the missions in memory and the text stored under
 * GameMissionStr. Missions are found by ID, or through rows that group one kind each, where row 1
 * holds the merged car levels and row 3 the fuel. A relaunch drops the store and reads the text
 * again, so Init has to run before any lookup.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Player.h"
#include "engine/core/Singleton.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/data/Resources.h"
#include "road/MissionMgr.h"
#include "tests/support/GameHost.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace {

class MissionMgrTest : public ::testing::Test {
protected:
    static MissionMgr& Missions() { return MissionMgr::Instance(); }
    static std::string Saved() { return eng::PlayerPrefs::GetString("GameMissionStr", ""); }
    // Gives a pointer into the store's own list, or null when no mission has the ID. It belongs to
    // the current store, so after Relaunch a mission must be looked up again.
    static const MissionUnit* ById(int id) {
        for (const MissionUnit& m : Missions().Missions().Unites)
            if (m.ID == id) return &m;
        return nullptr;
    }
    // A missing mission gives -1, which cannot be mistaken for a mission with no progress.
    static int ProgressOf(int id) { return ById(id) ? ById(id)->Progress : -1; }
    // Inside this class the plain name Missions means the accessor function above, so the list
    // type needs the leading colons.
    static ::Missions SavedList() {
        ::Missions saved;
        EXPECT_TRUE(eng::FromJsonText(Saved(), saved, "test"));
        return saved;
    }
    // The next launch of the same install: a new store reads the saved list again.
    static void Relaunch() {
        // Both resets come before Init. The first use of Missions() after them makes a fresh
        // store, which has only the saved text to go by.
        eng::Player::Reset();
        eng::Singletons::ResetAll();
        Missions().Init();
    }
    static int Warnings(const LogCapture& log) {
        return static_cast<int>(log.Lines(eng::LogLevel::Warning).size());
    }

    GameHost host;
};

}  // namespace

TEST_F(MissionMgrTest, TheTableHoldsEveryMissionTheGameReportsTo) {
    Missions().Init();
    for (int id : {1, 2, 7, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 28}) {
        ASSERT_NE(ById(id), nullptr) << id;
        EXPECT_GT(ById(id)->Value, 0) << id;
        EXPECT_GT(ById(id)->Reward, 0) << id;
    }
    // The saved table still holds the auto-merge mission; only the game leaves it out.
    EXPECT_EQ(ById(5), nullptr);
    // Looks in the saved text instead of the store, because mission 5 is dropped only from the
    // list in memory. Every saved kind must also be one the game can parse, mission 5's included.
    bool savedFive = false;
    for (const MissionUnit& m : SavedList().Unites) {
        EXPECT_TRUE(ParseMissionType(m.Type)) << m.Type;
        savedFive = savedFive || m.ID == 5;
    }
    EXPECT_TRUE(savedFive);
}

TEST_F(MissionMgrTest, AFreshInstallSavesTheTableAndTheFirstUpdateWritesItWithoutMissionFive) {
    Missions().Init();
    // The saved list is longer by one, which is mission 5.
    EXPECT_EQ(SavedList().Unites.size(), Missions().Missions().Unites.size() + 1);
    // Neither of these calls finds a mission in memory. A save would write the memory list and
    // make the stored one shorter by one, so the unchanged size below shows that nothing was
    // written.
    Missions().UpdateMissionProgress(MissionType::tryAutoMerge, 1);  // mission 5's kind has no row
    Missions().UpdateMissionProgress(5, 1);
    EXPECT_EQ(SavedList().Unites.size(), Missions().Missions().Unites.size() + 1);  // nothing saved
    // The first update that reaches a mission saves the list from memory, and mission 5 leaves the
    // stored text with it.
    Missions().UpdateMissionProgress(1, 1);
    ::Missions saved = SavedList();
    EXPECT_EQ(saved.Unites.size(), Missions().Missions().Unites.size());
    for (const MissionUnit& m : saved.Unites)
        EXPECT_NE(m.ID, 5);
}

TEST_F(MissionMgrTest, ProgressComesByKindByIdAndByMergedLevelAndIsSavedAtOnce) {
    Missions().Init();
    // The two fuel reports add up: 3 + 2 leaves mission 4 at 5.
    Missions().UpdateMissionProgress(MissionType::touchFuel, 3);
    Missions().UpdateMissionProgress(MissionType::touchFuel, 2);
    Missions().UpdateMissionProgress(7, 1);
    Missions().UpdateMissionProgress(999, 1);  // no such mission
    // Merged car level 3 counts for mission 2, levels 4 to 16 for the ID nine higher (4 for 13, 10
    // for 19, 16 for 25), and level 17 for mission 28. Levels outside 3 to 17 count for none.
    struct Case {
        int carLv;
        int missionId;  // 0: counts for none
    } cases[] = {{2, 0}, {3, 2}, {4, 13}, {10, 19}, {16, 25}, {17, 28}, {18, 0}, {0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.carLv);
        // For a level that counts for nothing, the stored text must stay the same to the letter,
        // which covers all missions at once.
        const std::string before = Saved();
        Missions().UpdateMergeCarLvProgress(c.carLv);
        if (c.missionId) {
            EXPECT_EQ(ProgressOf(c.missionId), 1);
        } else {
            EXPECT_EQ(Saved(), before);
        }
    }
    EXPECT_EQ(ProgressOf(4), 5);
    EXPECT_EQ(ProgressOf(7), 1);
    // These belong to car levels 5 to 9 and 11 to 15, which were not merged here, so progress must
    // not spill over to neighbours.
    for (int other : {14, 15, 16, 17, 18, 20, 21, 22, 23, 24})
        EXPECT_EQ(ProgressOf(other), 0) << other;

    Relaunch();
    EXPECT_EQ(ProgressOf(4), 5);
    EXPECT_EQ(ProgressOf(28), 1);
    EXPECT_EQ(ProgressOf(2), 1);
}

TEST_F(MissionMgrTest, RowsAreOneKindEachInTheOrderKindsFirstAppear) {
    Missions().Init();
    std::vector<std::string> kinds;
    // A row's place in this list is the index that GetMissionFromSameType takes, so a change of
    // order in the table would also break the tests that ask for rows 1 and 3.
    for (const SameTypeMissions& group : Missions().SameTypeMissions())
        kinds.push_back(MissionTypeName(group.MissionType));
    EXPECT_EQ(kinds, (std::vector<std::string>{"mergeCar", "mergeCarLv", "breakRecord", "touchFuel",
                                               "unlockPlace", "buyNewSkin", "watchAds"}));
    EXPECT_EQ(Missions().MissionGroupCount(), 7);
    // There are seven rows, 0 to 6, so index 7 is just past the end and gives null.
    EXPECT_EQ(Missions().GetMissionFromSameType(7), nullptr);

    // The level row: the first claimable mission, else the first in progress, else the last.
    EXPECT_EQ(Missions().GetMissionFromSameType(1)->ID, 2);
    // One merge is enough to complete a level mission. Mission 14 becomes claimable and is shown
    // ahead of mission 2, which comes earlier but is still in progress.
    Missions().UpdateMergeCarLvProgress(5);
    EXPECT_EQ(Missions().GetMissionFromSameType(1)->ID, 14);
    Missions().UpdateMergeCarLvProgress(3);
    EXPECT_EQ(Missions().GetMissionFromSameType(1)->ID, 2);
    // Levels 3 to 17 are fifteen merges for the fifteen level missions: 2, 13 to 25 and 28. The
    // second loop runs just as often, and each claim lets the row move on to the next claimable
    // mission. Once all are finished the row falls back to its last one, 28.
    for (int lv = 3; lv <= 17; ++lv)
        Missions().UpdateMergeCarLvProgress(lv);
    for (int lv = 3; lv <= 17; ++lv)
        Missions().FinishMission(Missions().GetMissionFromSameType(1));
    EXPECT_EQ(Missions().GetMissionFromSameType(1)->ID, 28);
    EXPECT_TRUE(Missions().GetMissionFromSameType(1)->Finished);
    EXPECT_FALSE(Missions().HasMissionToClaim());
}

TEST_F(MissionMgrTest, ClaimingFinishesAOneOffAndRestartsARepeatingMission) {
    Missions().Init();
    // Row 3 is the fuel row. The pointer is kept through the claims below, which change the
    // mission in place.
    MissionUnit* fuel = Missions().GetMissionFromSameType(3);
    ASSERT_EQ(fuel->ID, 4);
    EXPECT_TRUE(fuel->IsRepeat);

    Missions().FinishMission(fuel);  // short of its value: nothing
    EXPECT_FALSE(fuel->Finished);
    EXPECT_FALSE(Missions().HasMissionToClaim());

    Missions().UpdateMissionProgress(MissionType::touchFuel, 12);  // past the value of 10
    EXPECT_TRUE(Missions().HasMissionToClaim());
    Missions().FinishMission(fuel);
    // The claim sets progress to 0; the 2 beyond the value of 10 are not carried into the next
    // round.
    EXPECT_EQ(fuel->Progress, 0);
    EXPECT_FALSE(fuel->Finished);
    EXPECT_FALSE(Missions().HasMissionToClaim());

    Missions().UpdateMergeCarLvProgress(4);
    MissionUnit* lv4 = Missions().GetMissionFromSameType(1);
    ASSERT_EQ(lv4->ID, 13);
    Missions().FinishMission(lv4);
    EXPECT_TRUE(lv4->Finished);
    // Progress by kind still counts on a finished mission, which stays unclaimable.
    Missions().UpdateMissionProgress(MissionType::mergeCarLv, 2);
    // One merge of a level 4 car and the 2 just reported by kind make 3.
    EXPECT_EQ(lv4->Progress, 3);
    // A null mission is accepted and ignored; the test only needs the call to return.
    Missions().FinishMission(nullptr);

    Relaunch();
    // Looked up by ID again, since `fuel` and `lv4` point into the store from before the relaunch.
    EXPECT_TRUE(ById(13)->Finished);
    EXPECT_EQ(ById(4)->Progress, 0);
}

TEST_F(MissionMgrTest, ClaimingTheCurrentRepeatingMissionMovesCurrentPastIt) {
    Missions().Init();
    MissionUnit* merge = Missions().CurrentMission();
    ASSERT_EQ(merge->ID, 1);
    ASSERT_TRUE(merge->IsRepeat);
    // Twenty is enough to complete mission 1, so the claim below goes through.
    Missions().UpdateMissionProgress(1, 20);
    Missions().FinishMission(merge);
    EXPECT_EQ(merge->Progress, 0);
    EXPECT_FALSE(merge->Finished);
    EXPECT_EQ(Missions().CurrentMission()->ID, 2);  // chosen while mission 1 counted as finished

    // A current mission short of its value stays.
    Missions().FinishCurrentMission();
    // Mission 2 has no progress yet, so finishing the current mission has no effect and the choice
    // does not move.
    EXPECT_EQ(Missions().CurrentMission()->ID, 2);
}

TEST_F(MissionMgrTest, SettingProgressAndTheUnusedLookUps) {
    Missions().Init();
    // Sets the progress to 3 instead of adding to it. That is enough to complete mission 6, as the
    // look-up further down relies on.
    Missions().SetMissionProgress(MissionType::watchAds, 3);
    EXPECT_EQ(ProgressOf(6), 3);
    const std::string before = Saved();
    Missions().SetMissionProgress(MissionType::setNickName, 2);  // no such kind: saved all the same
    // No mission took the value, so a list written again comes out as the same text.
    EXPECT_EQ(Saved(), before);

    EXPECT_EQ(Missions().GetAllMissionsFirstCompleted()->ID, 6);
    Missions().UpdateMissionProgress(1, 20);
    // Mission 1 stands before mission 6 in the table, so it is found first although it was
    // completed later.
    EXPECT_EQ(Missions().GetAllMissionsFirstCompleted()->ID, 1);
    const auto& fuelRow = Missions().SameTypeMissions()[3].STMissions;
    // Nothing in the fuel row is completed, so the look-up falls back to the row's last mission.
    // An empty row has no last mission and gives null.
    EXPECT_EQ(MissionMgr::GetFirstMission(fuelRow), fuelRow.back());
    EXPECT_EQ(MissionMgr::GetFirstMission({}), nullptr);
}

TEST_F(MissionMgrTest, AnUnreadableSavedListStartsFromTheTableAndKeepsTheTextOnce) {
    // The texts fail in different ways: cut off, not JSON at all, a number where the list belongs,
    // an array at the top, and a list entry that is not an object.
    const char* damaged[] = {"{\"Unites\":[{\"ID\":1,", "not json", "{\"Unites\":3}", "[1,2]",
                             "{\"Unites\":[7]}"};
    for (const char* text : damaged) {
        SCOPED_TRACE(text);
        // Clears the damaged copy left by the round before. The first copy is kept once made, so
        // without this the next text would not be stored.
        eng::PlayerPrefs::DeleteAll();
        Missions().Init();
        // Gives mission 1 some progress first, so that the 0 after the relaunch shows the list
        // came from the table and not from what was there before.
        Missions().UpdateMissionProgress(1, 4);
        eng::PlayerPrefs::SetString("GameMissionStr", text);
        // Opened before the relaunch, because the warning is given while Init reads the text.
        LogCapture log;
        Relaunch();
        EXPECT_EQ(eng::PlayerPrefs::GetString("GameMissionStr_Damaged", ""), text);
        EXPECT_EQ(Warnings(log), 1);
        ASSERT_EQ(Missions().MissionGroupCount(), 7);
        EXPECT_EQ(ProgressOf(1), 0);
        EXPECT_EQ(SavedList().Unites.size(), Missions().Missions().Unites.size() + 1);  // the table, saved

        // A later damaged text leaves the first copy where it is.
        eng::PlayerPrefs::SetString("GameMissionStr", "{");
        // This text is damaged too, but a copy already exists and must not be overwritten by it.
        Relaunch();
        EXPECT_EQ(eng::PlayerPrefs::GetString("GameMissionStr_Damaged", ""), text);
    }
}

TEST_F(MissionMgrTest, AnUnknownKindGetsNoProgressByKindAndIsReportedOnce) {
    // A readable saved list takes the place of the table, so the store holds just these two
    // missions: mission 1 with 3 of 20 merges, and mission 40 of a kind the game does not know.
    eng::PlayerPrefs::SetString(
        "GameMissionStr",
        "{\"Unites\":[{\"ID\":1,\"IsRepeat\":true,\"Type\":\"mergeCar\",\"Text\":\"Merge cars\",\"Value\":20,"
        "\"Progress\":3,\"Finished\":false,\"Reward\":300},{\"ID\":40,\"IsRepeat\":false,\"Type\":\"flyCar\","
        "\"Text\":\"Fly\",\"Value\":1,\"Progress\":0,\"Finished\":false,\"Reward\":10}]}");
    LogCapture log;
    Missions().Init();
    EXPECT_EQ(Warnings(log), 1);
    ASSERT_EQ(Missions().MissionGroupCount(), 2);
    // The unknown kind is kept in a row of its own under None instead of being dropped.
    EXPECT_EQ(Missions().SameTypeMissions()[1].MissionType, MissionType::None);
    EXPECT_EQ(ProgressOf(1), 3);
    Missions().UpdateMissionProgress(MissionType::mergeCar, 1);
    EXPECT_EQ(ProgressOf(1), 4);
    EXPECT_EQ(ProgressOf(40), 0);
    // The update just above saved the list again, and the original kind text must come through
    // that save even though the store treats it as None.
    EXPECT_EQ(SavedList().Unites.back().Type, "flyCar");  // kept as it was
}

TEST_F(MissionMgrTest, AMissingTableLeavesNoMissionsAndSavesNothing) {
    TempDir assets;
    std::filesystem::create_directories(assets / "Data");
    // The stream is a temporary that closes at the end of this statement, so the text is on disk
    // before Init reads it. The JSON is cut off, so the file is there but yields no table.
    std::ofstream(assets / "Data" / "Missions.json") << "{\"Unites\": [";
    eng::Resources::SetRoot(assets.Path().string());
    LogCapture log;
    Missions().Init();
    EXPECT_EQ(Missions().MissionGroupCount(), 0);
    EXPECT_EQ(Missions().CurrentMission(), nullptr);
    EXPECT_FALSE(Missions().HasMissionToClaim());
    EXPECT_EQ(Missions().GetMissionFromSameType(0), nullptr);
    Missions().UpdateMissionProgress(MissionType::mergeCar, 1);
    // Even an update by kind must not store the empty list.
    EXPECT_FALSE(eng::PlayerPrefs::HasKey("GameMissionStr"));
    EXPECT_FALSE(log.Lines(eng::LogLevel::Error).empty());
    // The root is set through a static call and outlasts this test, so it is put back for the
    // tests that follow. The checks above are all EXPECTs, so a failure does not skip this line.
    eng::Resources::SetRoot("");
}
