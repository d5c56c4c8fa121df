/*
 * Lets the ranking client run against memory instead of a database: Install gives MySqlConnectMgr
 * a factory whose connections pass Open and Call on to one shared server. Run is where calls end
 * up: it records the call, waits at the gate while held, then uses up a failure or scripted answer
 * set beforehand, and otherwise works on the week table. Tests fill and read the same state from
 * their own thread, so the public methods that touch it lock one mutex. Ordered and RankOf take no
 * lock and rely on Run holding it.
 */
#include "tests/support/FakeRankingServer.h"

#include <algorithm>

#include "ranking/MySqlConnectMgr.h"

namespace {

// Each connection has its own open flag but shares the server, so rows written through one are
// seen through the next. The shared pointer keeps the server alive as long as a connection exists.
class FakeConnection : public RankingConnection {
public:
    explicit FakeConnection(std::shared_ptr<FakeRankingServer> server) : server_(std::move(server)) {}
    bool Open(std::string& error) override {
        open_ = server_->Open(error);
        return open_;
    }
    bool IsOpen() const override { return open_; }
    bool Call(const std::string& procedure, const std::vector<RankingArg>& args,
              std::vector<RankingResultSet>& results, std::string& error) override {
        return server_->Run(procedure, args, results, error);
    }
    void Close() override { open_ = false; }

private:
    std::shared_ptr<FakeRankingServer> server_;
    bool open_ = false;
};

// A missing argument or one of another type reads as empty text instead of throwing, so a short
// argument list still runs.
std::string Text(const std::vector<RankingArg>& args, size_t i) {
    return i < args.size() && std::holds_alternative<std::string>(args[i]) ? std::get<std::string>(args[i]) : "";
}
// Same rule as Text, with 0 as the fallback; a missing count therefore gives an empty ranking.
int Int(const std::vector<RankingArg>& args, size_t i) {
    return i < args.size() && std::holds_alternative<int>(args[i]) ? std::get<int>(args[i]) : 0;
}

}  // namespace

std::string ArgText(const RankingArg& arg) {
    // Whatever is not a string is read as an int; std::get throws if the argument holds neither.
    if (const std::string* s = std::get_if<std::string>(&arg)) return *s;
    return std::to_string(std::get<int>(arg));
}

void FakeRankingServer::Install() {
    // The server must already be owned by a shared_ptr here, or shared_from_this throws. The
    // factory's copy keeps the server alive after the test lets go of its own.
    std::shared_ptr<FakeRankingServer> self = shared_from_this();
    MySqlConnectMgr::SetConnectionFactory(
        [self](const RankingConnectionSettings&) { return std::make_shared<FakeConnection>(self); });
}

void FakeRankingServer::Uninstall() { MySqlConnectMgr::SetConnectionFactory({}); }

void FakeRankingServer::Put(int week, const std::string& userId, Row row) {
    std::lock_guard lock(mutex_);
    // Replaces the whole row, so a test can also lower a distance, which InsertOrUpdateRank does
    // not do.
    weeks_[week][userId] = std::move(row);
}

std::optional<FakeRankingServer::Row> FakeRankingServer::Get(int week, const std::string& userId) const {
    std::lock_guard lock(mutex_);
    // Looks up with find because operator[] would add an empty week, and is not available on a
    // const map.
    auto w = weeks_.find(week);
    if (w == weeks_.end()) return std::nullopt;
    auto r = w->second.find(userId);
    if (r == w->second.end()) return std::nullopt;
    return r->second;
}

void FakeRankingServer::SetRefuse(std::optional<std::string> message) {
    std::lock_guard lock(mutex_);
    refuse_ = std::move(message);
}

void FakeRankingServer::ScriptNextAnswer(std::vector<RankingResultSet> sets) {
    std::lock_guard lock(mutex_);
    scripted_ = std::move(sets);
}

void FakeRankingServer::FailNextCall(std::string message) {
    std::lock_guard lock(mutex_);
    failNext_ = std::move(message);
}

void FakeRankingServer::Hold() {
    std::lock_guard lock(mutex_);
    held_ = true;
}

void FakeRankingServer::Release() {
    {
        std::lock_guard lock(mutex_);
        held_ = false;
    }
    // Wakes everyone, because calls held in Run and a test in WaitForHeldCall sleep on the same
    // condition variable. The lock is already released, so a woken call can take it at once.
    gate_.notify_all();
}

void FakeRankingServer::WaitForHeldCall() {
    std::unique_lock lock(mutex_);
    // The wait gives up the mutex so that Run can get in. It returns at once if a call is already
    // at the gate and has no time limit if none comes.
    gate_.wait(lock, [this] { return waitingAtGate_; });
}

std::vector<FakeRankingServer::Call> FakeRankingServer::Calls() const {
    std::lock_guard lock(mutex_);
    return calls_;
}

int FakeRankingServer::Opens() const {
    std::lock_guard lock(mutex_);
    return opens_;
}

bool FakeRankingServer::Open(std::string& error) {
    std::lock_guard lock(mutex_);
    // Counted before the refusal check, so refused logins are included in Opens.
    ++opens_;
    if (refuse_) {
        error = *refuse_;
        return false;
    }
    return true;
}

// The caller must hold mutex_. A null country means no filter.
RankingResultSet FakeRankingServer::Ordered(int week, bool byLevel, int count, const std::string* country) const {
    std::vector<std::pair<std::string, Row>> rows;
    if (auto w = weeks_.find(week); w != weeks_.end())
        for (const auto& [id, row] : w->second)
            if (!country || row.country == *country) rows.emplace_back(id, row);
    // Highest first by the chosen value, with the other value breaking ties and then the smaller
    // id. By distance, level 3 and level 5 at 900 give the keys (900, 3) and (900, 5), so level 5
    // comes first. Ids are unique within a week, so the order is fully determined.
    std::sort(rows.begin(), rows.end(), [byLevel](const auto& a, const auto& b) {
        auto key = [byLevel](const auto& r) {
            return byLevel ? std::make_pair(r.second.level, r.second.maxDistance)
                           : std::make_pair(r.second.maxDistance, r.second.level);
        };
        if (key(a) != key(b)) return key(a) > key(b);
        return a.first < b.first;
    });
    RankingResultSet set;
    // A count of zero or less gives an empty set, and one beyond the table gives all its rows.
    for (int i = 0; i < count && i < static_cast<int>(rows.size()); ++i) {
        const auto& [id, row] = rows[i];
        set.push_back({RankingCell::Text(id), RankingCell::Text(row.country), RankingCell::Text(row.nickname),
                       RankingCell::Integer(row.level), RankingCell::Integer(row.maxDistance)});
    }
    return set;
}

int FakeRankingServer::RankOf(int week, bool byLevel, const std::string& userId) const {
    // The huge count asks for the whole week, so the rank does not depend on how many top rows the
    // caller wanted.
    RankingResultSet all = Ordered(week, byLevel, 1 << 30, nullptr);
    // Ranks start at 1, which leaves 0 to mean that the player has no row in that week.
    for (size_t i = 0; i < all.size(); ++i)
        if (all[i][0].text == userId) return static_cast<int>(i) + 1;
    return 0;
}

bool FakeRankingServer::Run(const std::string& procedure, const std::vector<RankingArg>& args,
                            std::vector<RankingResultSet>& results, std::string& error) {
    std::unique_lock lock(mutex_);
    // Recorded before the gate and the failure check, so held, failed and unknown calls show up in
    // Calls too.
    calls_.push_back({procedure, args});
    if (held_) {
        waitingAtGate_ = true;
        gate_.notify_all();
        // Waiting releases the mutex, so the test can still change rows or script an answer while
        // the call is held; what it sets then applies to this call.
        gate_.wait(lock, [this] { return !held_; });
        waitingAtGate_ = false;
    }
    results.clear();
    // A failure goes before a scripted answer and each is used once. With both set, this call
    // fails and the next one gets the script.
    if (failNext_) {
        error = *failNext_;
        failNext_.reset();
        return false;
    }
    if (scripted_) {
        results = std::move(*scripted_);
        scripted_.reset();
        return true;
    }
    if (procedure == "InsertOrUpdateRank") {
        // Creates the week and the row if needed, starting at level 0 and distance 0.
        Row& row = weeks_[Int(args, 5)][Text(args, 0)];
        row.country = Text(args, 1);
        row.nickname = Text(args, 2);
        row.level = Int(args, 3);
        // The distance keeps its best value while the level is simply overwritten: with 500
        // stored, a sent 300 leaves 500.
        row.maxDistance = std::max(row.maxDistance, Int(args, 4));
        return true;
    }
    if (procedure == "UpdateNickname") {
        // The new name is the first argument and the player id the second. The name changes in
        // every week that has the player, and an unknown id still succeeds.
        for (auto& [week, rows] : weeks_)
            if (auto r = rows.find(Text(args, 1)); r != rows.end()) r->second.nickname = Text(args, 0);
        return true;
    }
    if (procedure == "GetTopLevelDataAndUserRank" || procedure == "GetTopScoreDataAndUserRank") {
        bool byLevel = procedure == "GetTopLevelDataAndUserRank";
        int week = Int(args, 0);
        results.push_back(Ordered(week, byLevel, Int(args, 1), nullptr));
        // The second set is a single cell with the rank over the whole week: a player in place 37
        // gets 37 even when only 10 top rows were asked for.
        results.push_back({{RankingCell::Integer(RankOf(week, byLevel, Text(args, 2)))}});
        return true;
    }
    if (procedure == "GetRankData") {
        results.push_back(Ordered(Int(args, 0), false, Int(args, 1), nullptr));
        return true;
    }
    if (procedure == "GetRankDataWithCountry") {
        // Here the country sits between week and count, so the count is the third argument, not
        // the second as in GetRankData.
        std::string country = Text(args, 1);
        results.push_back(Ordered(Int(args, 0), false, Int(args, 2), &country));
        return true;
    }
    if (procedure == "GetDateTime") {
        results.push_back({{RankingCell::Text("2026-03-02 10:00:00")}});
        return true;
    }
    error = "PROCEDURE " + procedure + " does not exist";
    return false;
}
