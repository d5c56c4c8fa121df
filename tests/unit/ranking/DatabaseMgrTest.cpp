/*
 * Checks the leaderboard front end against an in-memory server: uploads of the saved progress,
 * fetches that publish a list and a rank, and the shaping of rows for display. Front-end calls
 * hand their work to a client with one worker, so the tests wait for that worker before they read
 * results, and hold the shared lock while they read the published fields. The list-shaping and
 * own-row tests check the returned data directly, with no server answer involved. A last test
 * looks up country names with a host of its own.
 */
#include <gtest/gtest.h>

#include "engine/data/PlayerPrefs.h"
#include "ranking/CountryMgr.h"
#include "ranking/DatabaseMgr.h"
#include "ranking/RankData.h"
#include "tests/unit/ranking/RankingTestFixture.h"

namespace {

// Sets only the id and the nickname. The default "n" differs from "null", which would be replaced
// by a generated name.
GameStruct::HighestLevel Shown(const std::string& id, const std::string& nickname = "n") {
    GameStruct::HighestLevel row;
    row.UserId = id;
    row.Nickname = nickname;
    return row;
}

}  // namespace

class DatabaseMgrTest : public RankingTest {
protected:
    DatabaseMgr& Front() { return DatabaseMgr::Instance(); }
    std::string Me() { return Prefs().PlayerGuid(); }
};

TEST_F(DatabaseMgrTest, UploadSendsTheSavedRowWithTheDistanceTruncated) {
    Prefs().SetPlayerCountry("JPN");
    Prefs().SetPlayerNickname("Kim");
    Prefs().SetChallengePlayCurrentLv(12);
    // The fraction is cut, not rounded: 1234.9 must reach the server as 1234.
    Prefs().SetRecordDistance(1234.9f);
    Prefs().SetPlayerCurrentWeek(9);
    Front().UpdateHighestLevel();
    EXPECT_TRUE(Server().Calls().empty()) << "the upload waits for the save";
    eng::PlayerPrefs::Save();
    WaitIdle();
    auto row = Server().Get(9, Me());
    ASSERT_TRUE(row);
    EXPECT_EQ(row->country, "JPN");
    EXPECT_EQ(row->nickname, "Kim");
    EXPECT_EQ(row->level, 12);
    EXPECT_EQ(row->maxDistance, 1234);
}

TEST_F(DatabaseMgrTest, NicknameUploadReadsTheSaveAtTheMomentOfTheCall) {
    // Stores a row for week 9 first, so that the nickname update has one to change.
    Prefs().SetPlayerCurrentWeek(9);
    Front().UpdateHighestLevel();
    eng::PlayerPrefs::Save();
    WaitIdle();
    // The quotes and the backslash must arrive unchanged. "later" is set after the call and must
    // not be sent, even though a save and a wait follow it.
    Prefs().SetPlayerNickname("Zed 'the' \\ car");
    Front().UpdateNickname();
    Prefs().SetPlayerNickname("later");
    eng::PlayerPrefs::Save();
    WaitIdle();
    EXPECT_EQ(Server().Get(9, Me())->nickname, "Zed 'the' \\ car");
}

TEST_F(DatabaseMgrTest, FetchPublishesTheListWithItsRankInItsOwnField) {
    Prefs().SetPlayerCurrentWeek(4);
    Server().Put(4, "other", {"DEU", "Al", 5, 900});
    // Comes first on distance, 1200 against 900, although its level 3 is below 5, so rank 1 shows
    // that the score order was used.
    Server().Put(4, Me(), {"FRA", "null", 3, 1200});
    Front().GetTopScoreDataAndUserRank(200, [] {});
    WaitIdle();
    std::lock_guard lock(Front().Lock);
    EXPECT_FALSE(Front().GetedLevelRankData);
    ASSERT_TRUE(Front().GetedScoreRankData);
    ASSERT_EQ(Front().GetedScoreRankData->size(), 2u);
    EXPECT_EQ((*Front().GetedScoreRankData)[0].UserId, Me());
    EXPECT_EQ((*Front().GetedScoreRankData)[0].County, "FRA");
    EXPECT_EQ((*Front().GetedScoreRankData)[0].MaxDistance, 1200.0f);
    EXPECT_EQ(Front().PlayerRank, 1);
}

TEST_F(DatabaseMgrTest, FetchDroppedWhileAnUploadRunsLeavesTheFieldsCleared) {
    Server().Hold();
    Front().UpdateHighestLevel();
    eng::PlayerPrefs::Save();
    Server().WaitForHeldCall();
    {
        std::lock_guard lock(Front().Lock);
        // Stale values, so that the empty fields and the rank of -1 below prove that even a
        // dropped fetch resets them.
        Front().GetedLevelRankData = DatabaseMgr::Rows{};
        Front().PlayerRank = 5;
    }
    bool failed = false;
    // The held upload keeps the client busy, so this fetch is dropped and its failure callback
    // does not run.
    Front().GetTopLevelDataAndUserRank(200, [&] { failed = true; });
    Server().Release();
    WaitIdle();
    std::lock_guard lock(Front().Lock);
    EXPECT_FALSE(Front().GetedLevelRankData);
    EXPECT_FALSE(Front().GetedScoreRankData);
    EXPECT_EQ(Front().PlayerRank, -1);
    EXPECT_FALSE(failed);
}

TEST_F(DatabaseMgrTest, AnswerArrivingAfterANewFetchStartedIsPublishedInItsOwnField) {
    Server().Hold();
    Front().GetTopScoreDataAndUserRank(200, [] {});
    Server().WaitForHeldCall();
    Front().GetTopLevelDataAndUserRank(200, [] {});  // dropped: the client is busy; both fields cleared
    Server().Release();
    WaitIdle();
    std::lock_guard lock(Front().Lock);
    EXPECT_TRUE(Front().GetedScoreRankData);
    EXPECT_FALSE(Front().GetedLevelRankData);
}

TEST_F(DatabaseMgrTest, FailureCallbackRunsOnRefusedLogin) {
    Server().SetRefuse("Access denied");
    Front().GetTopLevelDataAndUserRank(200, [this] {
        std::lock_guard lock(Front().Lock);
        Front().GetRankDataFailed = true;
    });
    WaitIdle();
    // Taken only after the wait, because the failure callback takes the same lock.
    std::lock_guard lock(Front().Lock);
    EXPECT_TRUE(Front().GetRankDataFailed);
    EXPECT_FALSE(Front().GetedLevelRankData);
}

TEST_F(DatabaseMgrTest, ShownListHoldsAtMost200RowsAndThePlayersOwnPosition) {
    std::vector<GameStruct::HighestLevel> rows;
    for (int i = 0; i < 250; ++i) rows.push_back(Shown("p" + std::to_string(i)));
    // Index 229 is position 230: past the 200 rows that are kept, yet still found, and it replaces
    // the server's rank of 17.
    rows[229].UserId = Me();
    RankData data;
    data.GetRankScores(rows, 17);
    EXPECT_EQ(data.RankCount(), 200);
    EXPECT_EQ(data.PlayerRank, 230);
    EXPECT_EQ(data.RankScores[0].PlayerRank, 1);
    EXPECT_EQ(data.RankScores[199].PlayerRank, 200);
    EXPECT_FALSE(data.RankScores[0].IsPlayerSelf);
}

TEST_F(DatabaseMgrTest, PlayerOutsideTheListKeepsTheServersRankAndALaterOwnRowWins) {
    RankData data;
    data.GetRankScores({Shown("a"), Shown("b")}, 57);
    EXPECT_EQ(data.PlayerRank, 57);
    // Both own rows are flagged, and the later one sets the rank: 3, not 1 and not the server's
    // 57.
    data.GetRankScores({Shown(Me()), Shown("b"), Shown(Me())}, 57);
    EXPECT_EQ(data.PlayerRank, 3);
    EXPECT_TRUE(data.RankScores[0].IsPlayerSelf);
    EXPECT_TRUE(data.RankScores[2].IsPlayerSelf);
}

TEST_F(DatabaseMgrTest, DefaultNicknameShowsPlayerAndTheFirstFiveCharactersOfTheId) {
    RankData data;
    // Only the exact lower-case "null" counts as a default name, so "NULL" stays. An id shorter
    // than five characters is used whole. The accented id checks that characters are counted, not
    // bytes: its first five take ten bytes in UTF-8.
    data.GetRankScores({Shown("abcdef-123", "null"), Shown("xy", "null"), Shown("abcdef", "NULL"),
                        Shown("äöüßéz", "null")},
                       0);
    EXPECT_EQ(data.RankScores[0].Nickname, "Playerabcde");
    EXPECT_EQ(data.RankScores[1].Nickname, "Playerxy");
    EXPECT_EQ(data.RankScores[2].Nickname, "NULL");
    EXPECT_EQ(data.RankScores[3].Nickname, "Playeräöüßé");
}

TEST_F(DatabaseMgrTest, OwnRowFromTheSave) {
    Prefs().SetChallengePlayCurrentLv(8);
    Prefs().SetRecordDistance(99.7f);
    GameStruct::HighestLevel row = Front().PlayerRankInfo(false, 4);
    EXPECT_EQ(row.Level, 8);
    EXPECT_EQ(row.MaxDistance, 99.0f);
    EXPECT_EQ(row.PlayerRank, 4);
    EXPECT_TRUE(row.IsPlayerSelf);
    // With the first argument true the distance is 0, whatever record is saved, here 99.7.
    EXPECT_EQ(Front().PlayerRankInfo(true, 4).MaxDistance, 0.0f);
}

TEST(CountryMgrTest, NamesKnownCodesAndNoneForOthers) {
    GameHost host;
    CountryMgr& countries = CountryMgr::Instance();
    countries.Init();
    EXPECT_EQ(countries.GetCountryFullName("DEU"), "Germany");
    EXPECT_EQ(countries.GetCountryFullName("XXX"), std::nullopt);
    EXPECT_EQ(countries.GetCountryFullName(""), std::nullopt);
    // Codes are matched with their case, so "deu" finds nothing although "DEU" does.
    EXPECT_EQ(countries.GetCountryFullName("deu"), std::nullopt);
}
