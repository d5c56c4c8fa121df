/*
 * Checks the leaderboard client: one request at a time on a worker thread, strict reading of the
 * server's answer, and results handed back to the main thread through a command queue. A request
 * passes an action that makes the server call and, optionally, a failure callback; a request made
 * while another runs is dropped. The tests script, hold or refuse answers on the in-memory server,
 * start a request, wait for the worker, and only then look at the outcome. The queue tests run the
 * queued commands by hand or through a game frame.
 */
#include <gtest/gtest.h>

#include "engine/core/Singleton.h"
#include "tests/support/LogCapture.h"
#include "tests/unit/ranking/RankingTestFixture.h"

namespace {

// The rank starts at -99, a value no case expects, so a success callback that never ran cannot
// pass for a real rank.
struct Answer {
    bool succeeded = false;
    bool failed = false;
    int rank = -99;
    std::vector<RankResultData> rows;
};

// One rank fetch against the server's scripted answer.
Answer FetchWith(RankingTest& t, MySqlConnectMgr& client, std::function<void()> wait) {
    // Shared by both callbacks, so the result stays alive for as long as either of them is held,
    // even if this function has already returned.
    auto answer = std::make_shared<Answer>();
    client.ConnectToMySql(
        [&client, answer] {
            client.GetTopLevelDataAndUserRank(1, 200, "me", [answer](int rank, std::vector<RankResultData> rows) {
                answer->succeeded = true;
                answer->rank = rank;
                answer->rows = std::move(rows);
            });
        },
        [answer] { answer->failed = true; });
    // The fields of the answer are plain values written by the callbacks, so they may be read only
    // once the worker has ended. The wait is passed in because WaitIdle is protected in the
    // fixture and out of reach for a free function.
    wait();
    (void)t;
    return *answer;
}

}  // namespace

using MySqlConnectMgrTest = RankingTest;

TEST_F(MySqlConnectMgrTest, SecondRequestWhileOneRunsIsDroppedAndRunsNoCallback) {
    Server().Hold();
    std::atomic<int> secondCalls{0};
    Client().ConnectToMySql([this] { Client().GetDateTime(); });
    // A zero timeout only asks whether the worker is still busy. It must be, or the second request
    // would not be dropped and the test would prove nothing.
    EXPECT_FALSE(Client().WaitForWorker(std::chrono::milliseconds(0)));
    Client().ConnectToMySql([&] { ++secondCalls; }, [&] { ++secondCalls; });
    Server().WaitForHeldCall();
    Server().Release();
    WaitIdle();
    EXPECT_EQ(secondCalls, 0);
    EXPECT_EQ(Server().Calls().size(), 1u);
    // The connection is closed again once the request has ended.
    EXPECT_TRUE(Client().Closed);
}

TEST_F(MySqlConnectMgrTest, RequestAfterAFailedOneRunsNormally) {
    Server().SetRefuse("Access denied for user 'carlot_game'");
    std::atomic<int> failures{0};
    Client().ConnectToMySql([this] { Client().GetDateTime(); }, [&] { ++failures; });
    WaitIdle();
    EXPECT_EQ(failures, 1);
    EXPECT_TRUE(Client().Closed);

    // Lifts the refusal. The failed request must leave nothing behind that would make the client
    // drop or fail the next one.
    Server().SetRefuse(std::nullopt);
    std::atomic<bool> ran{false};
    Client().ConnectToMySql([&] {
        Client().GetRankData(1, 10, [&](std::vector<RankResultData>) { ran = true; });
    });
    WaitIdle();
    EXPECT_TRUE(ran);
}

TEST_F(MySqlConnectMgrTest, RequestBeforeInitFailsAtOnceOnTheCallersThread) {
    // Throws away the client that SetUp initialised, so the instance fetched next has not had Init
    // called.
    eng::Singletons::ResetAll();
    MySqlConnectMgr& fresh = MySqlConnectMgr::Instance();
    std::thread::id failedOn;
    bool actionRan = false;
    fresh.ConnectToMySql([&] { actionRan = true; }, [&] { failedOn = std::this_thread::get_id(); });
    // A default thread id equals no running thread, so this also fails if the callback never ran.
    EXPECT_EQ(failedOn, std::this_thread::get_id());
    EXPECT_FALSE(actionRan);
    EXPECT_FALSE(fresh.DatabaseThread.joinable());
}

TEST_F(MySqlConnectMgrTest, ReadsRowsAndRankOrFailsTheWholeAnswer) {
    using C = RankingCell;
    // The first result set holds the rows, the second the rank in its first cell. On failure the
    // rank and row count are not compared, so the failing cases just carry 0.
    struct Case {
        const char* name;
        std::vector<RankingResultSet> sets;
        bool ok;
        int rank;
        size_t rows;
    };
    // Cells are id, country, nickname, level and distance, so index 2 is the nickname, 3 the level
    // and 4 the distance.
    RankingRow nullNickname = Row("a", "", 3, 10);
    nullNickname[2] = C::Null();
    RankingRow nullLevel = Row("a", "x", 3, 10);
    nullLevel[3] = C::Null();
    RankingRow textLevel = Row("a", "x", 3, 10);
    textLevel[3] = C::Text("3");
    RankingRow intNickname = Row("a", "x", 3, 10);
    intNickname[2] = C::Integer(5);
    RankingRow hugeDistance = Row("a", "x", 3, 10);
    // 1 << 40 is 1099511627776, far above the 32-bit maximum of 2147483647. It must fail the
    // answer rather than be cut to a smaller number.
    hugeDistance[4] = C::Integer(int64_t{1} << 40);
    // An empty list is a valid answer as long as a rank comes with it. A rank may arrive as text,
    // but the whole text must be a number: "17" passes and "17th" does not. One bad cell discards
    // the good rows too, as in the NULL nickname case, where the first row is sound.
    const std::vector<Case> cases = {
        {"empty list with rank 57", {{}, {{C::Integer(57)}}}, true, 57, 0},
        {"rank as text", {{Row("a", "x", 3, 10)}, {{C::Text("17")}}}, true, 17, 1},
        {"rank as integer", {{Row("a", "x", 3, 10)}, {{C::Integer(17)}}}, true, 17, 1},
        {"rank not a number", {{Row("a", "x", 3, 10)}, {{C::Text("17th")}}}, false, 0, 0},
        {"rank NULL", {{}, {{C::Null()}}}, false, 0, 0},
        {"rank set missing", {{Row("a", "x", 3, 10)}}, false, 0, 0},
        {"rank set empty", {{Row("a", "x", 3, 10)}, {}}, false, 0, 0},
        {"no result set", {}, false, 0, 0},
        {"NULL nickname", {{Row("b", "y", 9, 9), nullNickname}, {{C::Integer(1)}}}, false, 0, 0},
        {"NULL level", {{nullLevel}, {{C::Integer(1)}}}, false, 0, 0},
        {"text in the level column", {{textLevel}, {{C::Integer(1)}}}, false, 0, 0},
        {"number in the nickname column", {{intNickname}, {{C::Integer(1)}}}, false, 0, 0},
        {"distance beyond 32 bits", {{hugeDistance}, {{C::Integer(1)}}}, false, 0, 0},
        {"four columns", {{{C::Text("a"), C::Text("b"), C::Text("c"), C::Integer(1)}}, {{C::Integer(1)}}}, false, 0, 0},
    };
    // All cases go through the same client, so each one after a failure also shows that the client
    // has recovered.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Server().ScriptNextAnswer(c.sets);
        Answer a = FetchWith(*this, Client(), [this] { WaitIdle(); });
        EXPECT_EQ(a.succeeded, c.ok);
        EXPECT_EQ(a.failed, !c.ok);
        if (c.ok) {
            EXPECT_EQ(a.rank, c.rank);
            EXPECT_EQ(a.rows.size(), c.rows);
        }
    }
}

TEST_F(MySqlConnectMgrTest, RowsKeepTheServersOrderAndColumns) {
    // Neither id, level nor distance is ascending or descending in a way that all three share, so
    // a re-sort by id or level would swap the rows. Rank 0 is accepted as a success.
    Server().ScriptNextAnswer({{Row("b", "Bea", 2, 50, "FRA"), Row("a", "Al", 9, 10, "DEU")}, {{RankingCell::Integer(0)}}});
    Answer a = FetchWith(*this, Client(), [this] { WaitIdle(); });
    ASSERT_TRUE(a.succeeded);
    ASSERT_EQ(a.rows.size(), 2u);
    EXPECT_EQ(a.rows[0].UserId, "b");
    EXPECT_EQ(a.rows[0].Country, "FRA");
    EXPECT_EQ(a.rows[0].Nickname, "Bea");
    EXPECT_EQ(a.rows[0].Level, 2);
    EXPECT_EQ(a.rows[0].MaxDistance, 50);
    EXPECT_EQ(a.rows[1].UserId, "a");
    EXPECT_EQ(a.rank, 0);
}

TEST_F(MySqlConnectMgrTest, FailureIsLoggedWithTheStatementAndNeverThePassword) {
    MySqlConnectMgr::SetSettingsOverride(RankingConnectionSettings{"127.0.0.1", "3306", "db", "u", "hunter2-secret", 1});
    // The settings must be in place before Init runs on a new client, so the one made by SetUp is
    // dropped and the in-memory server installed again.
    eng::Singletons::ResetAll();
    host.Ranking().Install();
    MySqlConnectMgr::Instance().Init();
    MySqlConnectMgr::SetSettingsOverride(std::nullopt);
    // Capturing starts before the failing request, so that its lines are seen.
    LogCapture log;
    Server().FailNextCall("Table 'rank' doesn't exist");
    MySqlConnectMgr& client = MySqlConnectMgr::Instance();
    client.ConnectToMySql([&client] { client.GetRankData(1, 5, [](std::vector<RankResultData>) {}); });
    ASSERT_TRUE(client.WaitForWorker());
    bool found = false;
    for (const auto& line : log.Lines()) {
        EXPECT_EQ(line.text.find("hunter2-secret"), std::string::npos) << line.text;
        // rfind from position 0 matches only at the start of the line.
        if (line.text.rfind("Connect Failed：", 0) == 0) {
            found = true;
            EXPECT_NE(line.text.find("Table 'rank' doesn't exist"), std::string::npos) << line.text;
        }
    }
    // Without this the test would pass on an empty log.
    EXPECT_TRUE(found);
}

TEST_F(MySqlConnectMgrTest, UploadArgumentsGoInTheProceduresOrder) {
    Client().ConnectToMySql([this] { Client().InsertOrUpdateRank("id-1", "DEU", "Kim", 7, 1234, 10); });
    // Without this wait the second request could find the client busy and be dropped.
    WaitIdle();
    Client().ConnectToMySql([this] { Client().UpdateNickmane("id-1", "Lee"); });
    WaitIdle();
    auto calls = Server().Calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].procedure, "InsertOrUpdateRank");
    std::vector<std::string> upload;
    for (const RankingArg& a : calls[0].args) upload.push_back(ArgText(a));
    EXPECT_EQ(upload, (std::vector<std::string>{"id-1", "DEU", "Kim", "7", "1234", "10"}));
    EXPECT_EQ(calls[1].procedure, "UpdateNickname");
    ASSERT_EQ(calls[1].args.size(), 2u);
    EXPECT_EQ(ArgText(calls[1].args[0]), "Lee");  // nickname first
    EXPECT_EQ(ArgText(calls[1].args[1]), "id-1");
}

TEST_F(MySqlConnectMgrTest, SuccessfulUploadMarksTheSaveOnlyWhenTheMainThreadRunsTheQueue) {
    Prefs().SetPlayerUpdatedRankInfo(0);
    Client().ConnectToMySql([this] { Client().InsertOrUpdateRank("id-1", "DEU", "Kim", 7, 1234, 10); });
    WaitIdle();
    // The upload has succeeded, but the save is still untouched: the worker only queues a command,
    // and the flag changes when RunCommonds runs it.
    EXPECT_EQ(Prefs().PlayerUpdatedRankInfo(), 0);
    EXPECT_EQ(MySqlResultCommond::QueuedCount(), 1u);
    MySqlResultCommond::RunCommonds();
    EXPECT_EQ(Prefs().PlayerUpdatedRankInfo(), 1);

    Prefs().SetPlayerUpdatedRankInfo(0);
    // A failed upload must not set the flag, even after the queue has been run.
    Server().FailNextCall("deadlock");
    Client().ConnectToMySql([this] { Client().InsertOrUpdateRank("id-1", "DEU", "Kim", 7, 1234, 10); });
    WaitIdle();
    MySqlResultCommond::RunCommonds();
    EXPECT_EQ(Prefs().PlayerUpdatedRankInfo(), 0);
}

TEST_F(MySqlConnectMgrTest, CommandQueuedByACommandWaitsForTheNextRun) {
    std::vector<int> order;
    MySqlResultCommond::AddCommond([&] {
        order.push_back(1);
        // Added while the queue is running, so it waits for the next run. The order is 1, 2 after
        // the first run and 3 only after the second.
        MySqlResultCommond::AddCommond([&] { order.push_back(3); });
    });
    MySqlResultCommond::AddCommond([&] { order.push_back(2); });
    // A null command is tolerated and must not stop the run.
    MySqlResultCommond::AddCommond(nullptr);
    MySqlResultCommond::RunCommonds();
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    MySqlResultCommond::RunCommonds();
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST_F(MySqlConnectMgrTest, LaunchedGameRunsTheQueueAfterEveryFrame) {
    host.LaunchFirstScene();
    bool ran = false;
    MySqlResultCommond::AddCommond([&] { ran = true; });
    // Nothing calls RunCommonds here: the launched game has to do it as part of the frame.
    host.RunFrames(1);
    EXPECT_TRUE(ran);
}
