#pragma once
// An in-memory leaderboard server behind the client's connection seam, for unit and scenario
// tests: the seven procedures over one week table (ordered by level or distance, then player id),
// plus switches for refusals, failing calls, scripted answers and a gate that holds a call until
// the test lets it go. Every call is recorded with its arguments.
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "ranking/RankingConnection.h"

class FakeRankingServer : public std::enable_shared_from_this<FakeRankingServer> {
public:
    struct Row {
        std::string country, nickname;
        int level = 0, maxDistance = 0;
    };
    struct Call {
        std::string procedure;
        std::vector<RankingArg> args;
    };

    // Puts this server behind the client for clients made from now on (and Init calls).
    void Install();
    static void Uninstall();

    // Week -> player id -> row.
    void Put(int week, const std::string& userId, Row row);
    std::optional<Row> Get(int week, const std::string& userId) const;

    // Refuse every login with this message; none lets them in again.
    void SetRefuse(std::optional<std::string> message);
    // The next call answers these result sets instead of the procedure's own.
    void ScriptNextAnswer(std::vector<RankingResultSet> sets);
    // The next call fails with this message.
    void FailNextCall(std::string message);
    // While held, calls wait inside the server until Release.
    void Hold();
    void Release();
    // Waits until a call is waiting at the gate.
    void WaitForHeldCall();

    std::vector<Call> Calls() const;
    int Opens() const;

    // Runs one procedure the way the real server's procedures do.
    bool Run(const std::string& procedure, const std::vector<RankingArg>& args,
             std::vector<RankingResultSet>& results, std::string& error);
    bool Open(std::string& error);

private:
    RankingResultSet Ordered(int week, bool byLevel, int count, const std::string* country) const;
    int RankOf(int week, bool byLevel, const std::string& userId) const;

    mutable std::mutex mutex_;
    std::condition_variable gate_;
    std::map<int, std::map<std::string, Row>> weeks_;
    std::optional<std::string> refuse_;
    std::optional<std::vector<RankingResultSet>> scripted_;
    std::optional<std::string> failNext_;
    bool held_ = false;
    bool waitingAtGate_ = false;
    std::vector<Call> calls_;
    int opens_ = 0;
};

// Text of an argument, for checks.
std::string ArgText(const RankingArg& arg);
