#pragma once
// The private leaderboard server scripts/ranking-server starts (scripts/test starts it for the
// integration tests): its settings for the game's account and for the tests' own admin account,
// an admin session for setting up rows and faults, and a week number of the test's own so tests
// running at once never see each other's rows.
#include <gtest/gtest.h>

#include <mysql.h>

#include <optional>
#include <string>

#include "ranking/RankingConnection.h"

namespace RankingServer {

// The game account's settings, or none when no server was started (the test then skips).
std::optional<RankingConnectionSettings> GameSettings();
RankingConnectionSettings AdminSettings();
// A week number no other test process uses.
int OwnWeek();

// A plain session for the tests' own statements (fixed test text; values of the game go through
// the procedures).
class Admin {
public:
    explicit Admin(const RankingConnectionSettings& settings);
    ~Admin();
    Admin(const Admin&) = delete;
    Admin& operator=(const Admin&) = delete;
    // Runs statements; the server's error message, or empty on success.
    std::string Exec(const std::string& sql);
    // The first cell of the first row, as text.
    std::optional<std::string> Scalar(const std::string& sql);
    unsigned long ThreadId();
    MYSQL* db() { return db_; }

private:
    MYSQL* db_ = nullptr;
};

}  // namespace RankingServer

#define SKIP_WITHOUT_RANKING_SERVER()                                                             \
    if (!RankingServer::GameSettings())                                                           \
    GTEST_SKIP() << "no leaderboard server: run scripts/ranking-server start and source its env"
