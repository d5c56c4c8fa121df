/*
 * Tests the ranking client MySqlConnectMgr against a MySQL server: uploads, the two top lists with
 * the player's rank, unusual texts, access rights and failing connections. Upload and Fetch hand
 * the client's worker a request through ConnectToMySql, whose first callback issues the actual
 * call and whose second reports failure, and wait for the worker before they read a result.
 * Fixture tests keep their rows under a week number of their own. Faulty servers are played by
 * procedures in a separate database or by a loopback socket that never answers.
 */
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <netinet/in.h>
#include <unistd.h>

#include <thread>

#include "core/PlayerPrefsManager.h"
#include "core/UIManager.h"
#include "ranking/DatabaseMgr.h"
#include "ranking/MySqlConnectMgr.h"
#include "ranking/RankData.h"
#include "tests/integration/RankingServer.h"
#include "tests/support/GameHost.h"

namespace {

// The flags are set by different callbacks, so both stay false if neither ran. A rank of -1 means
// that no answer came, while 0 is the server's answer for a player without a row.
struct Fetched {
    bool ok = false;
    bool failed = false;
    int rank = -1;
    std::vector<RankResultData> rows;
};

class RankingClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        // This comes first because the settings dereferenced below need a configured server.
        SKIP_WITHOUT_RANKING_SERVER();
        // The lists are compared whole, so rows from elsewhere in the same week would break the
        // tests.
        week = RankingServer::OwnWeek();
        client = MakeClient(*RankingServer::GameSettings());
    }
    static std::unique_ptr<MySqlConnectMgr> MakeClient(const RankingConnectionSettings& s) {
        MySqlConnectMgr::SetSettingsOverride(s);
        auto c = std::make_unique<MySqlConnectMgr>();
        // The override is static and so shared by all clients. It only has to stand while the
        // constructor runs, and clearing it at once keeps it from reaching clients made later.
        MySqlConnectMgr::SetSettingsOverride(std::nullopt);
        c->Init();
        return c;
    }
    bool Upload(const std::string& id, const std::string& nickname, int level, int distance,
                const std::string& country = "DEU") {
        bool failed = false;
        MySqlConnectMgr& c = *client;
        c.ConnectToMySql([&] { c.InsertOrUpdateRank(id, country, nickname, level, distance, week); },
                         [&] { failed = true; });
        // The callbacks hold references to locals of this function, so the worker must be finished
        // before it returns.
        EXPECT_TRUE(c.WaitForWorker());
        return !failed;
    }
    Fetched Fetch(bool byLevel, const std::string& me, int top = 200) {
        Fetched f;
        MySqlConnectMgr& c = *client;
        c.ConnectToMySql(
            [&] {
                // Takes the rows over by moving them into the result, which outlives the request
                // because of the wait below.
                auto take = [&](int rank, std::vector<RankResultData> rows) {
                    f.ok = true;
                    f.rank = rank;
                    f.rows = std::move(rows);
                };
                // The limit applies only to the rows sent; the rank is worked out over the whole
                // week, so a limit of 0 still gives a rank.
                byLevel ? c.GetTopLevelDataAndUserRank(week, top, me, take)
                        : c.GetTopScoreDataAndUserRank(week, top, me, take);
            },
            [&] { f.failed = true; });
        EXPECT_TRUE(c.WaitForWorker());
        return f;
    }
    static std::vector<std::string> Ids(const Fetched& f) {
        std::vector<std::string> ids;
        for (const auto& r : f.rows) ids.push_back(r.UserId);
        return ids;
    }

    int week = 0;
    std::unique_ptr<MySqlConnectMgr> client;
};

}  // namespace

TEST_F(RankingClientTest, UploadThenFetchBothOrderingsWithTiesAsTheTableOrdersThem) {
    ASSERT_TRUE(Upload("d-low", "Dee", 2, 900));
    ASSERT_TRUE(Upload("c-tie", "Cy", 5, 300));
    ASSERT_TRUE(Upload("b-tie", "Bo", 5, 300));
    ASSERT_TRUE(Upload("a-far", "Al", 5, 100));
    ASSERT_TRUE(Upload("e-top", "Ed", 7, 50, "FRA"));

    Fetched byLevel = Fetch(true, "c-tie");
    ASSERT_TRUE(byLevel.ok);
    // Level first, then distance, then player id.
    EXPECT_EQ(Ids(byLevel), (std::vector<std::string>{"e-top", "b-tie", "c-tie", "a-far", "d-low"}));
    // Only e-top and b-tie are ahead: c-tie and b-tie share level 5 and distance 300, and the
    // smaller id wins.
    EXPECT_EQ(byLevel.rank, 3);
    EXPECT_EQ(byLevel.rows[0].Country, "FRA");
    EXPECT_EQ(byLevel.rows[0].Nickname, "Ed");
    EXPECT_EQ(byLevel.rows[0].Level, 7);
    EXPECT_EQ(byLevel.rows[0].MaxDistance, 50);

    Fetched byDistance = Fetch(false, "c-tie");
    ASSERT_TRUE(byDistance.ok);
    // Distance first, then level, then player id.
    EXPECT_EQ(Ids(byDistance), (std::vector<std::string>{"d-low", "b-tie", "c-tie", "a-far", "e-top"}));
    EXPECT_EQ(byDistance.rank, 3);

    Fetched top2 = Fetch(false, "e-top", 2);
    EXPECT_EQ(Ids(top2), (std::vector<std::string>{"d-low", "b-tie"}));
    EXPECT_EQ(top2.rank, 5);  // the rank counts every row, not only those sent
}

// Ranks start at 1, which leaves 0 free to mean that the player has no row. An empty week is a
// successful answer, not a failure.
TEST_F(RankingClientTest, PlayerWithoutARowGetsRankZeroAndAnEmptyWeekAnEmptyList) {
    Fetched empty = Fetch(true, "nobody");
    ASSERT_TRUE(empty.ok);
    EXPECT_TRUE(empty.rows.empty());
    EXPECT_EQ(empty.rank, 0);
    ASSERT_TRUE(Upload("someone", "S", 1, 1));
    EXPECT_EQ(Fetch(false, "nobody").rank, 0);
    EXPECT_EQ(Fetch(false, "someone").rank, 1);
}

// Both uploads land in one row: the distance becomes the larger of 500 and 200, while level and
// nickname are taken from the second upload although its distance is lower.
TEST_F(RankingClientTest, BestDistanceOnlyGrowsAndTheLatestLevelAndNicknameStay) {
    ASSERT_TRUE(Upload("p", "First", 3, 500));
    ASSERT_TRUE(Upload("p", "Second", 4, 200));
    Fetched f = Fetch(true, "p");
    ASSERT_EQ(f.rows.size(), 1u);
    EXPECT_EQ(f.rows[0].MaxDistance, 500);
    EXPECT_EQ(f.rows[0].Level, 4);
    EXPECT_EQ(f.rows[0].Nickname, "Second");
}

TEST_F(RankingClientTest, RowsOlderThanFourteenDaysAreIgnoredAndStartAgain) {
    ASSERT_TRUE(Upload("old", "Old", 9, 5000));
    ASSERT_TRUE(Upload("new", "New", 1, 10));
    RankingServer::Admin admin(RankingServer::AdminSettings());
    // Ageing the row needs the admin session, since the game's account may not update the table.
    // Exec returns the error text, so an empty string means success.
    ASSERT_EQ(admin.Exec("UPDATE weekly_rank SET updated_at = NOW(6) - INTERVAL 15 DAY WHERE week = " +
                         std::to_string(week) + " AND user_id = 'old'"),
              "");
    Fetched f = Fetch(true, "old");
    EXPECT_EQ(Ids(f), (std::vector<std::string>{"new"}));
    // The aged row would lead with level 9, but an ignored row gives its player no rank either.
    EXPECT_EQ(f.rank, 0);
    // Last year's row of this week number does not carry its distance over.
    ASSERT_TRUE(Upload("old", "Old", 2, 30));
    f = Fetch(false, "old");
    EXPECT_EQ(Ids(f), (std::vector<std::string>{"old", "new"}));
    // The new distance of 30 stands; the 5000 of the expired row must not win as the best
    // distance.
    EXPECT_EQ(f.rows[0].MaxDistance, 30);
}

TEST_F(RankingClientTest, HostileAndLongNicknamesAreStoredAndReturnedIntact) {
    std::string longName;
    // Every third character takes two bytes in UTF-8, so the name has 300 characters in 400 bytes
    // and a limit counted in bytes would show.
    for (int i = 0; i < 300; ++i) longName += (i % 3 == 0) ? "é" : "x";
    // Quotes, backslashes, SQL text, four-byte characters, long names, the word null and an empty
    // name each have to come back unchanged.
    const std::vector<std::string> names = {
        "O'Brien \"the\" driver", "back\\slash\\", "'; DROP TABLE weekly_rank; --", "🚗💨 Zoom 🏁",
        std::string(300, 'n'), longName, "null", "",
    };
    for (size_t i = 0; i < names.size(); ++i) {
        SCOPED_TRACE(i);
        std::string id = "nick-" + std::to_string(i);
        // The distances fix the order of the rows read below: 100 down to 93 for names set by the
        // update, 50 down to 43 for names sent with the upload. Name i is therefore in row i and
        // again in row 8 + i.
        ASSERT_TRUE(Upload(id, "placeholder", 1, static_cast<int>(100 - i)));
        MySqlConnectMgr& c = *client;
        c.ConnectToMySql([&] { c.UpdateNickmane(id, names[i]); });
        ASSERT_TRUE(c.WaitForWorker());
        ASSERT_TRUE(Upload(id + "-up", names[i], 1, static_cast<int>(50 - i)));
    }
    Fetched f = Fetch(false, "nick-0");
    ASSERT_EQ(f.rows.size(), names.size() * 2);
    for (size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(f.rows[i].Nickname, names[i]) << "through UpdateNickname, row " << i;
        EXPECT_EQ(f.rows[names.size() + i].Nickname, names[i]) << "through the upload, row " << i;
    }
}

TEST_F(RankingClientTest, OverLongTextsAreCutByTheServerNotRefused) {
    std::string huge(2000, 'z');
    ASSERT_TRUE(Upload("long-" + std::string(100, 'i'), huge, 1, 1, "ABCDEFGHIJKL"));
    // The player asked for has no row; the call is only made to read the stored one.
    Fetched f = Fetch(true, "x");
    ASSERT_EQ(f.rows.size(), 1u);
    EXPECT_EQ(f.rows[0].Nickname, std::string(512, 'z'));
    // The id sent has 105 characters and is cut to 64, just as the nickname goes from 2000 to 512
    // and the country from 12 to 8.
    EXPECT_EQ(f.rows[0].UserId.size(), 64u);
    EXPECT_EQ(f.rows[0].Country, "ABCDEFGH");
}

TEST_F(RankingClientTest, DefaultNicknameIsShownAsPlayerAndFiveCharactersOfTheId) {
    GameHost::Options options;
    // The host then uses the database client instead of the fake ranking, so the settings override
    // has to be in place before the host is created.
    options.fakeRanking = false;
    MySqlConnectMgr::SetSettingsOverride(*RankingServer::GameSettings());
    GameHost host(options);
    PlayerPrefsManager& prefs = PlayerPrefsManager::Instance();
    // The game asks for its own current week, so that is pointed at the week this test uploads to.
    prefs.SetPlayerCurrentWeek(week);
    MySqlConnectMgr::Instance().Init();
    MySqlConnectMgr::SetSettingsOverride(std::nullopt);
    ASSERT_TRUE(Upload("zq7k2-other", "null", 3, 10));
    DatabaseMgr::Instance().GetTopLevelDataAndUserRank(200, [] {});
    // The fetch ran on the game's shared client, not on the fixture's, so that is the one to wait
    // for.
    ASSERT_TRUE(MySqlConnectMgr::Instance().WaitForWorker());
    DatabaseMgr& front = DatabaseMgr::Instance();
    // The result is shared with the client's worker, so it is read under its lock.
    std::lock_guard lock(front.Lock);
    ASSERT_TRUE(front.GetedLevelRankData);
    RankData shown;
    // The stored nickname is the word "null"; turning the raw rows into shown ones replaces it
    // with "Player" and the first five characters of the id, zq7k2.
    shown.GetRankScores(*front.GetedLevelRankData, front.PlayerRank);
    ASSERT_EQ(shown.RankCount(), 1);
    EXPECT_EQ(shown.RankScores[0].Nickname, "Playerzq7k2");
    // The game's own player has uploaded nothing in this week.
    EXPECT_EQ(shown.PlayerRank, 0);
}

TEST_F(RankingClientTest, GameAccountCannotTouchTheTableDirectly) {
    RankingConnectionSettings game = *RankingServer::GameSettings();
    // The helper is opened with the game's account here, so every statement runs with the rights a
    // player's game has.
    RankingServer::Admin session(game);
    const std::vector<std::string> statements = {
        "SELECT * FROM weekly_rank",
        "INSERT INTO weekly_rank (week, user_id) VALUES (1, 'x')",
        "UPDATE weekly_rank SET level = 99",
        "DELETE FROM weekly_rank",
        "DROP TABLE weekly_rank",
        "CREATE PROCEDURE Sneak() SELECT 1",
    };
    for (const std::string& sql : statements) {
        SCOPED_TRACE(sql);
        std::string error = session.Exec(sql);
        EXPECT_NE(error.find("denied"), std::string::npos) << error;
    }
    // The same account can still upload and fetch through the client, so the refusals do not come
    // from a broken account.
    ASSERT_TRUE(Upload("still-there", "S", 1, 1));
    EXPECT_EQ(Fetch(true, "still-there").rank, 1);
}

TEST_F(RankingClientTest, NullOrWronglyTypedColumnsFailTheRead) {
    // Procedures of the same names in a database of their own, answering what a broken server might.
    const std::string db = "carlot_faults_" + std::to_string(getpid());
    RankingServer::Admin admin(RankingServer::AdminSettings());
    // The process id in the name keeps parallel runs apart, and the first DROP clears what an
    // earlier run with the same id left behind. Each procedure returns one bad column: a NULL
    // nickname, the text 'three' as a level and 1.5 as a distance.
    ASSERT_EQ(admin.Exec("DROP DATABASE IF EXISTS " + db + "; CREATE DATABASE " + db + "; USE " + db + ";" +
                         "CREATE PROCEDURE GetTopLevelDataAndUserRank(w INT, n INT, u TEXT) "
                         "BEGIN SELECT 'a', 'DEU', NULL, 3, 10; SELECT 1; END;"
                         "CREATE PROCEDURE GetTopScoreDataAndUserRank(w INT, n INT, u TEXT) "
                         "BEGIN SELECT 'a', 'DEU', 'n', 'three', 10; SELECT 1; END;"
                         "CREATE PROCEDURE GetRankData(w INT, n INT) BEGIN SELECT 'a', 'DEU', 'n', 3, 1.5; END;"
                         "GRANT EXECUTE ON " + db + ".* TO 'carlot_game'@'%';"),
              "");
    RankingConnectionSettings s = *RankingServer::GameSettings();
    // Only the database changes, so the client calls the same procedure names and reaches the
    // faulty ones.
    s.Database = db;
    client = MakeClient(s);
    Fetched nullNickname = Fetch(true, "a");
    EXPECT_TRUE(nullNickname.failed);
    // A bad column fails the whole read: the result callback must not run at all, not even with
    // part of the rows.
    EXPECT_FALSE(nullNickname.ok);
    Fetched textLevel = Fetch(false, "a");
    EXPECT_TRUE(textLevel.failed);
    EXPECT_FALSE(textLevel.ok);
    bool rowsArrived = false, failed = false;
    MySqlConnectMgr& c = *client;
    c.ConnectToMySql([&] { c.GetRankData(1, 5, [&](std::vector<RankResultData>) { rowsArrived = true; }); },
                     [&] { failed = true; });
    ASSERT_TRUE(c.WaitForWorker());
    EXPECT_TRUE(failed);
    EXPECT_FALSE(rowsArrived);
    admin.Exec("DROP DATABASE " + db);
}

TEST_F(RankingClientTest, WrongPasswordFailsAndTheNextRequestRunsNormally) {
    RankingConnectionSettings s = *RankingServer::GameSettings();
    s.Password = "not-the-password";
    client = MakeClient(s);
    EXPECT_FALSE(Upload("p", "P", 1, 1));
    EXPECT_TRUE(client->Closed);
    // Settings are taken when a client is built, so the right password needs a new client.
    client = MakeClient(*RankingServer::GameSettings());
    EXPECT_TRUE(Upload("p", "P", 1, 1));
}

TEST_F(RankingClientTest, ServerThatAcceptsAndNeverAnswersTimesOut) {
    // A loopback socket that takes the connection and says nothing.
    int listener = socket(AF_INET, SOCK_STREAM, 0);
    // The port stays 0, so the system picks a free one, and getsockname reads it back for the
    // settings.
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    // The test never calls accept: the system completes the connection from the backlog, so the
    // client connects and then waits for a greeting that does not come.
    ASSERT_EQ(listen(listener, 4), 0);
    socklen_t len = sizeof addr;
    getsockname(listener, reinterpret_cast<sockaddr*>(&addr), &len);
    RankingConnectionSettings s = *RankingServer::GameSettings();
    s.Port = std::to_string(ntohs(addr.sin_port));
    s.TimeoutSeconds = 1;
    client = MakeClient(s);
    bool failed = false;
    client->ConnectToMySql([] {}, [&] { failed = true; });
    // A wait of zero only asks whether the worker is done, and it must still be busy here.
    EXPECT_FALSE(client->WaitForWorker(std::chrono::milliseconds(0)));
    // The limit of 20 s leaves ample room for the one-second time-out.
    EXPECT_TRUE(client->WaitForWorker(std::chrono::seconds(20))) << "the time-out did not free the client";
    EXPECT_TRUE(failed);
    EXPECT_TRUE(client->Closed);
    close(listener);
}

TEST_F(RankingClientTest, ConnectionDroppedMidRequestFailsAndFreesTheClient) {
    // A procedure that takes its time, and the server ending the session while it runs.
    const std::string db = "carlot_slow_" + std::to_string(getpid());
    RankingServer::Admin admin(RankingServer::AdminSettings());
    ASSERT_EQ(admin.Exec("DROP DATABASE IF EXISTS " + db + "; CREATE DATABASE " + db + "; USE " + db + ";" +
                         "CREATE PROCEDURE GetRankData(w INT, n INT) BEGIN DO SLEEP(30); SELECT 'a','b','c',1,1; END;" +
                         "GRANT EXECUTE ON " + db + ".* TO 'carlot_game'@'%';"),
              "");
    RankingConnectionSettings s = *RankingServer::GameSettings();
    s.Database = db;
    s.TimeoutSeconds = 60;  // the drop, not a time-out, ends this request
    client = MakeClient(s);
    bool failed = false, arrived = false;
    MySqlConnectMgr& c = *client;
    c.ConnectToMySql([&] { c.GetRankData(1, 1, [&](std::vector<RankResultData>) { arrived = true; }); },
                     [&] { failed = true; });
    std::optional<std::string> id;
    for (int i = 0; i < 200 && !id; ++i) {
        // The query's own text contains SLEEP too, so its own connection is left out; otherwise it
        // could find and end itself.
        id = admin.Scalar("SELECT id FROM information_schema.processlist WHERE db = '" + db +
                          "' AND id <> CONNECTION_ID() AND info LIKE '%SLEEP%'");
        if (!id) std::this_thread::yield();
    }
    ASSERT_TRUE(id) << "the request never reached the server";
    ASSERT_EQ(admin.Exec("KILL CONNECTION " + *id), "");
    // The procedure sleeps for 30 s, so finishing within 20 s shows that the lost connection ended
    // the request.
    EXPECT_TRUE(c.WaitForWorker(std::chrono::seconds(20)));
    EXPECT_TRUE(failed);
    EXPECT_FALSE(arrived);
    EXPECT_TRUE(c.Closed);
    admin.Exec("DROP DATABASE " + db);
}

TEST_F(RankingClientTest, TwoHundredClientsUploadingAtOnceLoseNoRowAndKeepEveryBestDistance) {
    constexpr int kClients = 200;
    constexpr int kRounds = 4;
    std::vector<std::unique_ptr<MySqlConnectMgr>> clients;
    for (int i = 0; i < kClients; ++i) clients.push_back(MakeClient(*RankingServer::GameSettings()));
    // Atomic because the failure callbacks of many clients can run at the same time.
    std::atomic<int> failures{0};
    const int w = week;
    for (int round = 0; round < kRounds; ++round) {
        for (int i = 0; i < kClients; ++i) {
            MySqlConnectMgr& c = *clients[i];
            // Distances rise and fall from round to round; the best one must stay.
            int distance = 1000 * i + (round == 1 ? 900 : round * 10);
            // The loop's values are captured by copy because the callback can run after the
            // iteration has ended; the client and the counter are references that outlive it.
            c.ConnectToMySql([&c, i, round, distance, w] {
                c.InsertOrUpdateRank("load-" + std::to_string(i), "DEU", "n", round + 1, distance, w);
            },
                             [&] { ++failures; });
        }
        // All clients finish a round before the next begins. This keeps each client to one request
        // at a time and makes the last round's level, 4, the one that stays.
        for (auto& c : clients) ASSERT_TRUE(c->WaitForWorker(std::chrono::seconds(60)));
    }
    EXPECT_EQ(failures, 0);
    // The limit of 1000 is above the 200 players, so a lost row shows up in the count.
    Fetched f = Fetch(false, "load-0", 1000);
    ASSERT_EQ(f.rows.size(), static_cast<size_t>(kClients));
    for (const RankResultData& row : f.rows) {
        int i = std::stoi(row.UserId.substr(5));
        // Player 3 sends 3000, 3900, 3020 and 3030, so 3900 from the second round must remain.
        EXPECT_EQ(row.MaxDistance, 1000 * i + 900) << row.UserId;
        EXPECT_EQ(row.Level, kRounds) << row.UserId;
    }
    // The counters kept beside the rows give every player the rank of its place in both orders.
    for (int i : {0, 1, 57, 133, 199}) {
        const std::string id = "load-" + std::to_string(i);
        // Higher numbers have longer distances, so player 199 is first and player 0 is number 200.
        // The level order agrees because all levels end equal and the distance decides.
        EXPECT_EQ(Fetch(false, id, 0).rank, kClients - i) << id;
        EXPECT_EQ(Fetch(true, id, 0).rank, kClients - i) << id;
    }
}

TEST_F(RankingClientTest, RanksFollowLevelAndDistanceChangesAcrossTheCounters) {
    // Rows moving between levels and between 100 m steps, ties inside one step included.
    ASSERT_TRUE(Upload("r1", "A", 3, 150));
    ASSERT_TRUE(Upload("r2", "B", 3, 150));
    ASSERT_TRUE(Upload("r3", "C", 2, 199));
    ASSERT_TRUE(Upload("r4", "D", 5, 90));
    // By level the order is r4, r1, r2, r3. By distance it is r3 with 199, r1 and r2 with 150
    // each, then r4 with 90, which puts r2 third.
    EXPECT_EQ(Fetch(true, "r3").rank, 4);
    EXPECT_EQ(Fetch(false, "r2").rank, 3);
    ASSERT_TRUE(Upload("r3", "C", 6, 420));  // up a level and four steps
    EXPECT_EQ(Fetch(true, "r3").rank, 1);
    EXPECT_EQ(Fetch(false, "r3").rank, 1);
    EXPECT_EQ(Fetch(false, "r1").rank, 2);
    EXPECT_EQ(Fetch(false, "r2").rank, 3);
    // The move of r3 to level 6 pushes r4, still on level 5, from first to second place.
    EXPECT_EQ(Fetch(true, "r4").rank, 2);
    ASSERT_TRUE(Upload("r4", "D", 1, 10));  // down in level; the distance stays its best
    // Level 1 is now the lowest, and the kept distance of 90 is still the shortest, so r4 is last
    // in both orders.
    EXPECT_EQ(Fetch(true, "r4").rank, 4);
    EXPECT_EQ(Fetch(false, "r4").rank, 4);
}

TEST(RankingFaults, PanelCountsDownAndRetriesWhileTheServerNeverAnswersAndTheGamePlaysOn) {
    SKIP_WITHOUT_RANKING_SERVER();
    // A loopback socket that takes connections and never says anything.
    int listener = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    ASSERT_EQ(listen(listener, 8), 0);
    socklen_t len = sizeof addr;
    getsockname(listener, reinterpret_cast<sockaddr*>(&addr), &len);
    // Counts and closes the connections made since the last call, so each count covers only what
    // came in between.
    auto accepted = [listener] {
        int n = 0;
        for (int fd; (fd = accept(listener, nullptr, nullptr)) >= 0; ++n) close(fd);
        return n;
    };
    RankingConnectionSettings s = *RankingServer::GameSettings();
    s.Port = std::to_string(ntohs(addr.sin_port));
    s.TimeoutSeconds = 3;
    // Has to stand before the host is created, so that the game's own client gets the silent
    // server's port.
    MySqlConnectMgr::SetSettingsOverride(s);
    GameHost::Options options;
    options.fakeRanking = false;
    GameHost host(options);
    host.LaunchFirstScene();
    host.RunFrames(2);  // the launch's upload is now stuck on the silent server
    MySqlConnectMgr::SetSettingsOverride(std::nullopt);
    MySqlConnectMgr& client = MySqlConnectMgr::Instance();
    EXPECT_FALSE(client.WaitForWorker(std::chrono::milliseconds(0))) << "the upload should be under way";

    UIManager::ShowUI("UIRank");
    host.RunFrames(70);  // frames run on while the worker waits
    // The countdown runs in game time: 70 frames are one second, which takes it from ten to nine.
    EXPECT_EQ(host.TextOf("UIRank/Root/Loading/LoadingText"), "Loading(9s)...");
    EXPECT_FALSE(client.WaitForWorker(std::chrono::milliseconds(0))) << "the stuck request should still hold the client";

    // The time-out runs in real time on the worker, and no frames are run meanwhile, so the
    // panel's countdown stands still here.
    ASSERT_TRUE(client.WaitForWorker(std::chrono::seconds(20))) << "the time-out did not free the client";
    EXPECT_EQ(accepted(), 1) << "the panel's fetch is dropped while the upload runs";
    // With the 70 frames above this makes 705, just past the 700 of the ten-second mark.
    host.RunFrames(70 * 9 + 5);  // the 10-second mark: the client is idle, the fetch goes again
    ASSERT_TRUE(client.WaitForWorker(std::chrono::seconds(20)));
    // The earlier count emptied the queue, so this one connection is the panel's retry.
    EXPECT_EQ(accepted(), 1);
    EXPECT_TRUE(host.IsShown("UIRank/Root/Loading"));
    EXPECT_TRUE(client.Closed);
    close(listener);
}
