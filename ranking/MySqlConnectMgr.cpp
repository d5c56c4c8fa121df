/*
 * Runs leaderboard requests one at a time, each on its own worker thread. Init makes the
 * connection object; ConnectToMySql then starts a worker that opens it, runs the given action,
 * reports a failure and closes it again. The request methods are meant to be called from inside
 * that action, as they use the connection the worker holds. They check the shape of the answer
 * before passing it on, and their callbacks run on the worker too, so receivers must lock what
 * they share.
 */
#include "ranking/MySqlConnectMgr.h"

#include <charconv>
#include <limits>

#include "core/PlayerPrefsManager.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Singleton.h"
#include "platform/BuildSettings.h"
#include "ranking/MariaDbConnection.h"
#include "ranking/MySqlResultCommond.h"

namespace {

// Guards the factory and the settings override, which can be replaced while another thread reads
// them.
std::mutex gSetupMutex;
RankingConnectionFactory& Factory() {
    static RankingConnectionFactory factory = &MariaDbConnection::Create;
    return factory;
}
std::optional<RankingConnectionSettings>& SettingsOverride() {
    static std::optional<RankingConnectionSettings> settings;
    return settings;
}

RankingConnectionSettings BuildRankingSettings() {
    {
        std::lock_guard lock(gSetupMutex);
        // An override replaces the settings as a whole, and the build settings are then not
        // loaded.
        if (SettingsOverride()) return *SettingsOverride();
    }
    BuildSettings build = BuildSettings::Load(eng::Application::persistentDataPath());
    RankingConnectionSettings s;
    s.Server = build.rankingServer;
    s.Port = build.rankingPort;
    s.Database = build.rankingDatabase;
    s.Uid = build.rankingUser;
    s.Password = build.rankingPassword;
    s.TimeoutSeconds = build.rankingTimeoutSeconds;
    return s;
}

bool ReadText(const RankingCell& cell, std::string& out) {
    if (cell.kind != RankingCell::Kind::Text) return false;
    out = cell.text;
    return true;
}

// Refuses a number outside the int range instead of wrapping it: 3000000000 fails, and out keeps
// its value.
bool ReadInt32(const RankingCell& cell, int& out) {
    if (cell.kind != RankingCell::Kind::Integer) return false;
    if (cell.integer < std::numeric_limits<int>::min() || cell.integer > std::numeric_limits<int>::max())
        return false;
    out = static_cast<int>(cell.integer);
    return true;
}

// In the order of the cells ReadRows takes; used to name the bad column in its error.
const char* const kColumns[] = {"UserId", "Country", "Nickname", "Level", "MaxDistance"};

// Every row of result set 0, in the server's order; any NULL or mistyped cell fails them all.
bool ReadRows(const std::vector<RankingResultSet>& sets, std::vector<RankResultData>& rows, std::string& error) {
    rows.clear();
    if (sets.empty()) {
        error = "the answer holds no result set";
        return false;
    }
    // A set without rows is a valid answer and leaves rows empty; only a missing set is an error.
    for (size_t r = 0; r < sets[0].size(); ++r) {
        const RankingRow& cells = sets[0][r];
        // Further columns are allowed and ignored.
        if (cells.size() < 5) {
            error = "row " + std::to_string(r) + " has " + std::to_string(cells.size()) + " columns, not 5";
            return false;
        }
        RankResultData row;
        bool ok[] = {ReadText(cells[0], row.UserId), ReadText(cells[1], row.Country),
                     ReadText(cells[2], row.Nickname), ReadInt32(cells[3], row.Level),
                     ReadInt32(cells[4], row.MaxDistance)};
        for (int c = 0; c < 5; ++c) {
            if (ok[c]) continue;
            error = "row " + std::to_string(r) + ": column " + kColumns[c] + " is NULL or of the wrong type";
            return false;
        }
        rows.push_back(std::move(row));
    }
    return true;
}

// Row 0, column 0 of result set 1, as text, parsed as a decimal integer.
bool ReadRank(const std::vector<RankingResultSet>& sets, int& rank, std::string& error) {
    // The rank travels in the second result set, behind the rows, so an answer with rows alone
    // fails here.
    if (sets.size() < 2 || sets[1].empty() || sets[1][0].empty()) {
        error = "the answer holds no rank";
        return false;
    }
    const RankingCell& cell = sets[1][0][0];
    std::string text;
    switch (cell.kind) {
        // The server may send the rank as an integer, as text or as another type printed as text,
        // such as a DECIMAL; all three go through the same parse.
        case RankingCell::Kind::Integer: text = std::to_string(cell.integer); break;
        case RankingCell::Kind::Text:
        case RankingCell::Kind::Other: text = cell.text; break;
        case RankingCell::Kind::Null: error = "the rank is NULL"; return false;
    }
    const char* begin = text.data();
    const char* end = begin + text.size();
    // from_chars takes no leading plus, so it is skipped here: "+7" gives 7. " 7", "7.0" and an
    // empty text are refused, because the parse has to use up every character.
    if (begin != end && *begin == '+') ++begin;
    auto [stop, ec] = std::from_chars(begin, end, rank);
    if (ec != std::errc() || stop != end || begin == end) {
        error = "the rank \"" + text + "\" is not a whole number";
        return false;
    }
    return true;
}

}  // namespace

MySqlConnectMgr& MySqlConnectMgr::Instance() { return eng::Lazy<MySqlConnectMgr>::Get(); }

// The settings are copied once, here, and Init builds the connection from these copies. An
// override set after the client exists no longer reaches it.
MySqlConnectMgr::MySqlConnectMgr() {
    RankingConnectionSettings s = BuildRankingSettings();
    Server = s.Server;
    Port = s.Port;
    Database = s.Database;
    Uid = s.Uid;
    Password = s.Password;
    timeoutSeconds_ = s.TimeoutSeconds;
}

MySqlConnectMgr::~MySqlConnectMgr() {
    // A worker still talking to the server may call back into the client: it ends first. Its
    // time-outs bound the wait.
    if (DatabaseThread.joinable()) DatabaseThread.join();
    // Comes after the join, because a worker can queue a command until it ends.
    MySqlResultCommond::Clear();
}

void MySqlConnectMgr::SetConnectionFactory(RankingConnectionFactory factory) {
    std::lock_guard lock(gSetupMutex);
    // An empty factory restores the MariaDB one. The change counts from the next Init; a
    // connection already made stays.
    Factory() = factory ? std::move(factory) : RankingConnectionFactory(&MariaDbConnection::Create);
}

void MySqlConnectMgr::SetSettingsOverride(std::optional<RankingConnectionSettings> settings) {
    std::lock_guard lock(gSetupMutex);
    SettingsOverride() = std::move(settings);
}

void MySqlConnectMgr::Init() {
    RankingConnectionSettings s{Server, Port, Database, Uid, Password, timeoutSeconds_};
    RankingConnectionFactory factory;
    {
        std::lock_guard lock(gSetupMutex);
        // Copied under the lock and called outside it, so the factory's own work does not hold up
        // the setters.
        factory = Factory();
    }
    Connection = factory(s);
    Closed = true;
}

// Without a connection failAct runs at once on the caller's thread. A dropped request runs neither
// action nor failAct. Otherwise both belong to the worker.
void MySqlConnectMgr::ConnectToMySql(std::function<void()> action, std::function<void()> failAct) {
    if (!Connection) {
        if (failAct) failAct();
        return;
    }
    if (!Closed || workerBusy_) return;  // a request is under way: this one is dropped
    // Assigning to a std::thread that is still joinable would end the program, so the finished one
    // is joined first.
    if (DatabaseThread.joinable()) DatabaseThread.join();  // the last worker has ended
    // Set before the thread starts: Closed turns false only when the worker gets to run, and a
    // second call in between would otherwise get through.
    workerBusy_ = true;
    // The worker receives its own shared pointer, so an Init during the request cannot destroy the
    // connection under it.
    DatabaseThread = std::thread(&MySqlConnectMgr::Worker, this, Connection, std::move(action), std::move(failAct));
}

void MySqlConnectMgr::Worker(std::shared_ptr<RankingConnection> connection, std::function<void()> action,
                             std::function<void()> failAct) {
    Closed = false;
    workerConnection_ = connection;
    workerFailed_ = false;
    workerError_.clear();
    std::string error;
    if (!connection->Open(error)) {
        Fail(error);
    } else if (action) {
        action();
    }
    // Gathers a failed Open and any failed call inside the action, so failAct runs at most once
    // per request.
    if (workerFailed_) {
        if (failAct) failAct();
        eng::Log::Warning("Connect Failed：" + workerError_);
    }
    // Last of all, so the client still counts as busy during the callbacks; a request made from
    // inside one of them is dropped.
    CloseConnect();
}

// Only notes the failure for Worker to report at its end; a second failure in the same request
// replaces the first text.
void MySqlConnectMgr::Fail(const std::string& error) {
    workerFailed_ = true;
    workerError_ = error;
}

void MySqlConnectMgr::CloseConnect() {
    if (workerConnection_) workerConnection_->Close();
    workerConnection_.reset();
    Closed = true;
    {
        // Changing the flag under the mutex keeps a waiter from missing the wake-up between
        // testing the flag and going to sleep.
        std::lock_guard lock(idleMutex_);
        workerBusy_ = false;
    }
    idle_.notify_all();
}

// True once no request is running, at once if there is none; false when the limit passes first. It
// does not join the thread.
bool MySqlConnectMgr::WaitForWorker(std::chrono::milliseconds limit) {
    std::unique_lock lock(idleMutex_);
    return idle_.wait_for(lock, limit, [this] { return !workerBusy_.load(); });
}

// On false the caller simply returns: either there was no open connection, or the error has
// already been noted through Fail.
bool MySqlConnectMgr::CallProcedure(const std::string& procedure, const std::vector<RankingArg>& args,
                                    std::vector<RankingResultSet>& results) {
    if (!workerConnection_ || !workerConnection_->IsOpen()) return false;  // silently nothing
    std::string error;
    if (workerConnection_->Call(procedure, args, results, error)) return true;
    Fail(error);
    return false;
}

void MySqlConnectMgr::InsertOrUpdateRank(const std::string& guid, const std::string& country,
                                         const std::string& nickname, int lv, int maxDistance, int week) {
    std::vector<RankingResultSet> results;
    if (!CallProcedure("InsertOrUpdateRank", {guid, country, nickname, lv, maxDistance, week}, results)) return;
    // Queued only after the server took the row, and as a command because this code runs on the
    // worker.
    MySqlResultCommond::AddCommond([] { PlayerPrefsManager::Instance().SetPlayerUpdatedRankInfo(1); });
}

void MySqlConnectMgr::UpdateNickmane(const std::string& guid, const std::string& nickname) {
    std::vector<RankingResultSet> results;
    CallProcedure("UpdateNickname", {nickname, guid}, results);  // the procedure takes the nickname first
}

// The action runs only when both the rows and the rank could be read; a bad rank discards good
// rows too.
void MySqlConnectMgr::RankCall(const std::string& procedure, int week, int topCount, const std::string& userId,
                               RankAction action) {
    std::vector<RankingResultSet> results;
    if (!CallProcedure(procedure, {week, topCount, userId}, results)) return;
    std::vector<RankResultData> rows;
    int rank = 0;
    std::string error;
    if (!ReadRows(results, rows, error) || !ReadRank(results, rank, error)) {
        Fail("SQL: CALL " + procedure + "(?, ?, ?)\n" + error);
        return;
    }
    if (action) action(rank, std::move(rows));
}

void MySqlConnectMgr::GetTopLevelDataAndUserRank(int p_week, int p_topCount, const std::string& p_userId,
                                                 RankAction action) {
    RankCall("GetTopLevelDataAndUserRank", p_week, p_topCount, p_userId, std::move(action));
}

void MySqlConnectMgr::GetTopScoreDataAndUserRank(int p_week, int p_topCount, const std::string& p_userId,
                                                 RankAction action) {
    RankCall("GetTopScoreDataAndUserRank", p_week, p_topCount, p_userId, std::move(action));
}

void MySqlConnectMgr::GetRankData(int week, int topCount, RowsAction action) {
    // Without a receiver the server is not asked at all.
    if (!action) return;
    std::vector<RankingResultSet> results;
    if (!CallProcedure("GetRankData", {week, topCount}, results)) return;
    std::vector<RankResultData> rows;
    std::string error;
    if (!ReadRows(results, rows, error)) return Fail("SQL: CALL GetRankData(?, ?)\n" + error);
    action(std::move(rows));
}

void MySqlConnectMgr::GetRankDataWithCountry(int week, const std::string& country, int topCount,
                                             RowsAction action) {
    if (!action) return;
    std::vector<RankingResultSet> results;
    // The braces give the order of the procedure's parameters, with the country between the two
    // numbers.
    if (!CallProcedure("GetRankDataWithCountry", {week, country, topCount}, results)) return;
    std::vector<RankResultData> rows;
    std::string error;
    if (!ReadRows(results, rows, error)) return Fail("SQL: CALL GetRankDataWithCountry(?, ?, ?)\n" + error);
    action(std::move(rows));
}

void MySqlConnectMgr::GetDateTime() {
    std::vector<RankingResultSet> results;
    if (!CallProcedure("GetDateTime", {}, results)) return;
    if (results.empty() || results[0].empty() || results[0][0].empty()) {
        Fail("SQL: CALL GetDateTime()\nthe answer holds no time");
        return;
    }
    const RankingCell& cell = results[0][0][0];
    // A DATETIME is neither an integer nor a text type to the connection, so it arrives as an
    // Other cell with the time already printed in text.
    std::string text = cell.kind == RankingCell::Kind::Integer ? std::to_string(cell.integer) : cell.text;
    eng::Log::Info(text);
}
