/*
 * Gives integration tests their way into the ranking database: connection settings taken from the
 * environment and build settings, week numbers to keep rows apart, and a MySQL session for direct
 * statements. The admin settings are the game's with another login, so both reach the same
 * database.
 */
#include "tests/integration/RankingServer.h"

#include <unistd.h>

#include <atomic>
#include <cstdlib>

#include "platform/BuildSettings.h"

namespace RankingServer {

std::optional<RankingConnectionSettings> GameSettings() {
    if (!std::getenv("CARLOT_SETTINGS_FILE") || !std::getenv("CARLOT_RANKING_PASSWORD")) return std::nullopt;
    BuildSettings build = BuildSettings::Load("");
    RankingConnectionSettings s;
    s.Server = build.rankingServer;
    s.Port = build.rankingPort;
    s.Database = build.rankingDatabase;
    s.Uid = build.rankingUser;
    s.Password = build.rankingPassword;
    s.TimeoutSeconds = 2;
    return s;
}

// Call only once GameSettings() has returned a value, since the result is dereferenced here.
RankingConnectionSettings AdminSettings() {
    RankingConnectionSettings s = *GameSettings();
    s.Uid = "carlot_admin";
    const char* password = std::getenv("CARLOT_RANKING_ADMIN_PASSWORD");
    s.Password = password ? password : "";
    return s;
}

int OwnWeek() {
    // Each process has a block of 100 numbers: process id 4321 gives 1432100, then 1432101.
    static std::atomic<int> next{0};
    // Far above real week numbers; the process id keeps parallel test processes apart.
    return 1000000 + static_cast<int>(getpid() % 100000) * 100 + next++;
}

Admin::Admin(const RankingConnectionSettings& s) {
    db_ = mysql_init(nullptr);
    // Without forcing TCP, the client library would take a Unix socket for "localhost" and ignore
    // the port.
    unsigned protocol = MYSQL_PROTOCOL_TCP;
    mysql_optionsv(db_, MYSQL_OPT_PROTOCOL, &protocol);
    mysql_optionsv(db_, MYSQL_SET_CHARSET_NAME, "utf8mb4");
    if (!mysql_real_connect(db_, s.Server.c_str(), s.Uid.c_str(), s.Password.c_str(), s.Database.c_str(),
                            static_cast<unsigned>(std::stoi(s.Port)), nullptr, CLIENT_MULTI_STATEMENTS))
        ADD_FAILURE() << "admin login: " << mysql_error(db_);
}

Admin::~Admin() { mysql_close(db_); }

std::string Admin::Exec(const std::string& sql) {
    if (mysql_query(db_, sql.c_str()) != 0) return mysql_error(db_);
    // Drain every result of a multi-statement text.
    do {
        if (MYSQL_RES* r = mysql_store_result(db_)) mysql_free_result(r);
    } while (mysql_next_result(db_) == 0);
    // A later statement's failure also ends the loop, so the error number tells it from the normal
    // end.
    return mysql_errno(db_) ? mysql_error(db_) : "";
}

// A failed query, no rows and a NULL cell all give nullopt.
std::optional<std::string> Admin::Scalar(const std::string& sql) {
    if (mysql_query(db_, sql.c_str()) != 0) return std::nullopt;
    MYSQL_RES* r = mysql_store_result(db_);
    if (!r) return std::nullopt;
    std::optional<std::string> value;
    if (MYSQL_ROW row = mysql_fetch_row(r); row && row[0]) value = row[0];
    mysql_free_result(r);
    return value;
}

unsigned long Admin::ThreadId() { return mysql_thread_id(db_); }

}  // namespace RankingServer
