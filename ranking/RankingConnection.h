#pragma once
// The seam between the leaderboard client and a server: one connection that opens, calls one
// stored procedure with bound arguments and hands back its result sets cell by cell, with each
// cell's kind, so the client can check what the server sent. The game speaks MariaDB through
// MariaDbConnection; tests put an in-memory server behind the same seam.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

// One argument of a procedure call: a text or a whole number.
using RankingArg = std::variant<std::string, int>;

// One cell of a result set, as the server typed it.
struct RankingCell {
    enum class Kind { Null, Text, Integer, Other };
    Kind kind = Kind::Null;
    std::string text;     // Text, and the printed value of Other
    int64_t integer = 0;  // Integer

    static RankingCell Null() { return {}; }
    static RankingCell Text(std::string value) { return {Kind::Text, std::move(value), 0}; }
    static RankingCell Integer(int64_t value) { return {Kind::Integer, {}, value}; }
    static RankingCell Other(std::string printed) { return {Kind::Other, std::move(printed), 0}; }
};
using RankingRow = std::vector<RankingCell>;
using RankingResultSet = std::vector<RankingRow>;

// Where the leaderboard lives. The password is a secret: never logged or shown.
struct RankingConnectionSettings {
    std::string Server;
    std::string Port;
    std::string Database;
    std::string Uid;
    std::string Password;
    // Connect, read and write time-outs, so a server that accepts and never answers frees the
    // client after a few seconds.
    int TimeoutSeconds = 5;
};

class RankingConnection {
public:
    virtual ~RankingConnection() = default;
    // Opens a fresh session; false with the reason in error.
    virtual bool Open(std::string& error) = 0;
    virtual bool IsOpen() const = 0;
    // Calls the procedure with the arguments in order and collects every result set it returns.
    virtual bool Call(const std::string& procedure, const std::vector<RankingArg>& args,
                      std::vector<RankingResultSet>& results, std::string& error) = 0;
    virtual void Close() = 0;
};

using RankingConnectionFactory =
    std::function<std::shared_ptr<RankingConnection>(const RankingConnectionSettings& settings)>;
