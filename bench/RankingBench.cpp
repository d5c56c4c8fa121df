// The leaderboard's top-200 fetch with the player's rank on a week of 100,000 rows, beside a plain
// indexed SELECT of the same 200 rows. Needs the private server: scripts/ranking-server start,
// then source its env file. Each fetch runs on an open session, so connecting is not measured.
#include <benchmark/benchmark.h>

#include <mysql.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/BuildSettings.h"
#include "ranking/MariaDbConnection.h"

namespace {

// Prepared deletes the rows of this week before filling it, so the number must not belong to a
// week whose data matters.
constexpr int kWeek = 900001;
// Also becomes part of the sequence table's name in the fill, seq_1_to_100000, which yields one
// row per number.
constexpr int kRows = 100000;

// The outcome of the one-time set-up: ok turns true only at its end, and until then why holds the
// reason that the benchmarks report when they skip.
struct Server {
    bool ok = false;
    std::string why;
    RankingConnectionSettings game, admin;
};

// Returns an open connection that the caller must close, or null after closing the failed handle
// itself. Port is text and has to start with a number, or stoi throws.
MYSQL* Login(const RankingConnectionSettings& s) {
    MYSQL* db = mysql_init(nullptr);
    // Forces TCP, because for the host name localhost the client library would otherwise use a
    // Unix socket and ignore the port.
    unsigned protocol = MYSQL_PROTOCOL_TCP;
    mysql_optionsv(db, MYSQL_OPT_PROTOCOL, &protocol);
    mysql_optionsv(db, MYSQL_SET_CHARSET_NAME, "utf8mb4");
    if (!mysql_real_connect(db, s.Server.c_str(), s.Uid.c_str(), s.Password.c_str(), s.Database.c_str(),
                            static_cast<unsigned>(std::stoi(s.Port)), nullptr,
                            CLIENT_MULTI_RESULTS | CLIENT_MULTI_STATEMENTS)) {
        mysql_close(db);
        return nullptr;
    }
    return db;
}

// Fills the week once per run: 100,000 players over 200 levels and scattered distances.
const Server& Prepared() {
    // The static runs this once, and a failure is kept as well: later benchmarks get the same
    // reason without another attempt.
    static Server server = [] {
        Server s;
        // Both variables are checked first because the password below is built from getenv's
        // pointer, which must not be null.
        if (!std::getenv("CARLOT_SETTINGS_FILE") || !std::getenv("CARLOT_RANKING_ADMIN_PASSWORD")) {
            s.why = "no leaderboard server: run scripts/ranking-server start and source its env";
            return s;
        }
        BuildSettings b = BuildSettings::Load("");
        s.game = {b.rankingServer, b.rankingPort, b.rankingDatabase, b.rankingUser, b.rankingPassword, 30};
        s.admin = s.game;
        s.admin.Uid = "carlot_admin";
        s.admin.Password = std::getenv("CARLOT_RANKING_ADMIN_PASSWORD");
        MYSQL* db = Login(s.admin);
        if (!db) {
            s.why = "admin login failed";
            return s;
        }
        std::string w = std::to_string(kWeek);
        // Levels run from 1 to 200 with 500 players each: seq 199 gets level 200 and seq 200 gets
        // level 1. Distances jump about without repeating, as 7919 and 100003 share no factor: seq
        // 12 gets 95028 and seq 13 wraps round to 2944.
        const std::string fill = "DELETE FROM weekly_rank WHERE week = " + w + ";"
            "INSERT INTO weekly_rank (week, user_id, country, nickname, level, max_distance, updated_at) "
            "SELECT " + w + ", CONCAT('bench-', seq), 'DEU', CONCAT('Driver ', seq), 1 + seq % 200, "
            "(seq * 7919) % 100003, NOW(6) FROM seq_1_to_" + std::to_string(kRows) + ";"
            "CALL RecountWeek(" + w + "); ANALYZE TABLE weekly_rank;";
        // The time limit is lifted first, in the same session, so that it no longer applies to the
        // long statements after it.
        if (mysql_query(db, ("SET SESSION max_statement_time = 0;" + fill).c_str()) != 0) {
            s.why = std::string("filling the week: ") + mysql_error(db);
        } else {
            // One query carried several statements, so their results arrive one after another.
            // Each set of rows is taken and freed before asking for the next; a statement without
            // rows gives null here.
            do {
                if (MYSQL_RES* r = mysql_store_result(db)) mysql_free_result(r);
            } while (mysql_next_result(db) == 0);
            s.ok = true;
        }
        mysql_close(db);
        return s;
    }();
    return server;
}

// A player in the middle of the table, so the rank counts half the week.
const std::string kMiddlePlayer = "bench-50000";

void BM_TopLevelWithRank(benchmark::State& state) {
    const Server& s = Prepared();
    if (!s.ok) return state.SkipWithError(s.why.c_str());
    MariaDbConnection connection(s.game);
    std::string error;
    if (!connection.Open(error)) return state.SkipWithError(error.c_str());
    std::vector<RankingResultSet> results;
    for (auto _ : state) {
        if (!connection.Call("GetTopLevelDataAndUserRank", {kWeek, 200, kMiddlePlayer}, results, error))
            return state.SkipWithError(error.c_str());
        benchmark::DoNotOptimize(results);
    }
    state.counters["rows"] = static_cast<double>(results.empty() ? 0 : results[0].size());
    // The rank is the first cell of the second result set, from the last fetch; -1 means there was
    // no second set.
    state.counters["rank"] = results.size() > 1 ? static_cast<double>(results[1][0][0].integer) : -1;
}
BENCHMARK(BM_TopLevelWithRank)->Unit(benchmark::kMillisecond);

void BM_TopScoreWithRank(benchmark::State& state) {
    const Server& s = Prepared();
    if (!s.ok) return state.SkipWithError(s.why.c_str());
    MariaDbConnection connection(s.game);
    std::string error;
    if (!connection.Open(error)) return state.SkipWithError(error.c_str());
    std::vector<RankingResultSet> results;
    for (auto _ : state) {
        if (!connection.Call("GetTopScoreDataAndUserRank", {kWeek, 200, kMiddlePlayer}, results, error))
            return state.SkipWithError(error.c_str());
        benchmark::DoNotOptimize(results);
    }
    state.counters["rank"] = results.size() > 1 ? static_cast<double>(results[1][0][0].integer) : -1;
}
BENCHMARK(BM_TopScoreWithRank)->Unit(benchmark::kMillisecond);

// The same 200 rows by a SELECT on the level index, without a rank: prepared, executed and read
// on every fetch, as the client does with its CALL.
void BM_PlainIndexedSelectTop200(benchmark::State& state) {
    const Server& s = Prepared();
    if (!s.ok) return state.SkipWithError(s.why.c_str());
    MYSQL* db = Login(s.admin);
    if (!db) return state.SkipWithError("admin login failed");
    // Level 200 alone has 500 players, so all 200 rows come from it and the distance decides their
    // order. The user_id at the end settles ties.
    const std::string sql =
        "SELECT user_id, country, nickname, level, max_distance FROM weekly_rank WHERE week = ? "
        "AND updated_at >= NOW(6) - INTERVAL 14 DAY ORDER BY level DESC, max_distance DESC, user_id LIMIT 200";
    int week = kWeek;
    char texts[3][2049];
    unsigned long lengths[5];
    long long numbers[2];
    size_t rows = 0;
    for (auto _ : state) {
        MYSQL_STMT* stmt = mysql_stmt_init(db);
        if (mysql_stmt_prepare(stmt, sql.c_str(), sql.size()) != 0) return state.SkipWithError(mysql_stmt_error(stmt));
        // The braces zero the whole struct, so the pointers left unset are null rather than
        // garbage. The bind stores the address of week, which must stay valid until the execute.
        MYSQL_BIND param{};
        param.buffer_type = MYSQL_TYPE_LONG;
        param.buffer = &week;
        mysql_stmt_bind_param(stmt, &param);
        MYSQL_BIND out[5]{};
        for (int i = 0; i < 3; ++i) {
            out[i].buffer_type = MYSQL_TYPE_STRING;
            out[i].buffer = texts[i];
            // The size of one row of texts, 2049 bytes, which limits what a fetch may write into
            // it.
            out[i].buffer_length = sizeof texts[i];
            out[i].length = &lengths[i];
        }
        for (int i = 0; i < 2; ++i) {
            // Entries follow the order of the select list: out[3] is the level and out[4] the
            // distance, both converted to 64 bits to match numbers.
            out[3 + i].buffer_type = MYSQL_TYPE_LONGLONG;
            out[3 + i].buffer = &numbers[i];
        }
        if (mysql_stmt_execute(stmt) != 0) return state.SkipWithError(mysql_stmt_error(stmt));
        mysql_stmt_bind_result(stmt, out);
        // Brings all rows to the client at once, so their transfer is part of the measured time.
        mysql_stmt_store_result(stmt);
        // Starts again for each fetch, so the counter shows the rows of the last one and not a
        // running total.
        rows = 0;
        while (mysql_stmt_fetch(stmt) == 0) ++rows;
        mysql_stmt_free_result(stmt);
        mysql_stmt_close(stmt);
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = static_cast<double>(rows);
    mysql_close(db);
}
BENCHMARK(BM_PlainIndexedSelectTop200)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
