#pragma once
// The weekly leaderboard's client. Each request runs on a worker thread of its own: open a fresh
// connection, call one stored procedure with bound arguments, hand the result to a callback, close.
// At most one request runs at a time; a request made while another runs is dropped. Result and
// failure callbacks run on the worker; only queued commands (MySqlResultCommond) reach the main
// thread.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "ranking/RankingConnection.h"

// One row of a ranking result set, columns read by position.
struct RankResultData {
    std::string UserId;
    std::string Country;
    std::string Nickname;
    int Level = 0;
    int MaxDistance = 0;
};

class MySqlConnectMgr {
public:
    using RowsAction = std::function<void(std::vector<RankResultData> rows)>;
    using RankAction = std::function<void(int rank, std::vector<RankResultData> rows)>;

    static MySqlConnectMgr& Instance();

    MySqlConnectMgr();
    ~MySqlConnectMgr();
    MySqlConnectMgr(const MySqlConnectMgr&) = delete;
    MySqlConnectMgr& operator=(const MySqlConnectMgr&) = delete;

    // The five connection settings, fixed when the client is made (the password is never logged).
    std::string Server;
    std::string Port;
    std::string Database;
    std::string Uid;
    std::string Password;
    // The connection object Init made; each worker opens and closes its own session on it.
    std::shared_ptr<RankingConnection> Connection;
    std::thread DatabaseThread;
    // True while no request holds the connection; the ranking panel retries only then.
    std::atomic<bool> Closed{true};

    // Makes the connection object and marks it closed; opens nothing.
    void Init();
    // Runs one request (action makes one procedure call below) on a new worker, or drops it when
    // one is under way. Without a connection object failAct runs at once on the caller's thread.
    void ConnectToMySql(std::function<void()> action, std::function<void()> failAct = {});
    // The worker's last step: closes the session and frees the client for the next request.
    void CloseConnect();

    // The procedure calls; each runs inside a request's action, on the worker.
    void InsertOrUpdateRank(const std::string& guid, const std::string& country, const std::string& nickname,
                            int lv, int maxDistance, int week);
    void UpdateNickmane(const std::string& guid, const std::string& nickname);
    void GetTopLevelDataAndUserRank(int p_week, int p_topCount, const std::string& p_userId, RankAction action);
    void GetTopScoreDataAndUserRank(int p_week, int p_topCount, const std::string& p_userId, RankAction action);
    void GetRankData(int week, int topCount, RowsAction action);
    void GetRankDataWithCountry(int week, const std::string& country, int topCount, RowsAction action);
    void GetDateTime();

    // Waits until no worker runs (at most limit); true when the client is idle. For shutdown and tests.
    bool WaitForWorker(std::chrono::milliseconds limit = std::chrono::seconds(60));

    // How connection objects are made (MariaDB by default); tests put a fake server here. Also
    // settings for clients made from now on in place of the build's settings.
    static void SetConnectionFactory(RankingConnectionFactory factory);
    static void SetSettingsOverride(std::optional<RankingConnectionSettings> settings);

private:
    bool CallProcedure(const std::string& procedure, const std::vector<RankingArg>& args,
                       std::vector<RankingResultSet>& results);
    void RankCall(const std::string& procedure, int week, int topCount, const std::string& userId,
                  RankAction action);
    void Worker(std::shared_ptr<RankingConnection> connection, std::function<void()> action,
                std::function<void()> failAct);
    void Fail(const std::string& error);

    int timeoutSeconds_ = 5;
    std::atomic<bool> workerBusy_{false};
    std::mutex idleMutex_;
    std::condition_variable idle_;
    // Touched by the worker only: the session the current request uses and what failed in it.
    std::shared_ptr<RankingConnection> workerConnection_;
    bool workerFailed_ = false;
    std::string workerError_;
};
