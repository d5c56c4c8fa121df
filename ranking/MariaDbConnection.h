#pragma once
// The leaderboard connection over MariaDB Connector/C: a fresh session per request, every call a
// prepared CALL whose arguments are bound parameters, never text pasted into the statement.
#include <memory>

#include "ranking/RankingConnection.h"

class MariaDbConnection : public RankingConnection {
public:
    explicit MariaDbConnection(RankingConnectionSettings settings);
    ~MariaDbConnection() override;

    bool Open(std::string& error) override;
    bool IsOpen() const override;
    bool Call(const std::string& procedure, const std::vector<RankingArg>& args,
              std::vector<RankingResultSet>& results, std::string& error) override;
    void Close() override;

    static std::shared_ptr<RankingConnection> Create(const RankingConnectionSettings& settings);

private:
    struct Session;
    RankingConnectionSettings settings_;
    std::unique_ptr<Session> session_;
};
