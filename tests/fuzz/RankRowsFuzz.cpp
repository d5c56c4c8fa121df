// Fuzz target: a leaderboard server's answer as the client reads it (the rows of this week's top
// list and the player's rank), then the list the ranking panel shows from it.
//
// The input is a little program that makes the answer, one byte per step: 0 starts a result set,
// 1 a row, then a cell: 2 NULL, 3 a text (a length byte, then its bytes), 4 a whole number (eight
// bytes), 5 another type printed as text (as 3). Other bytes are skipped.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "ranking/DatabaseMgr.h"
#include "ranking/MySqlConnectMgr.h"
#include "ranking/RankData.h"
#include "ranking/RankingConnection.h"

namespace {

std::vector<RankingResultSet> Decode(const uint8_t* data, size_t size) {
    std::vector<RankingResultSet> sets;
    auto row = [&]() -> RankingRow& {
        if (sets.empty()) sets.emplace_back();
        if (sets.back().empty()) sets.back().emplace_back();
        return sets.back().back();
    };
    auto text = [&](size_t& i) {
        size_t length = i < size ? data[i++] : 0;
        length = std::min(length, size - i);
        std::string out(reinterpret_cast<const char*>(data + i), length);
        i += length;
        return out;
    };
    for (size_t i = 0; i < size;) {
        switch (data[i++]) {
            case 0: sets.emplace_back(); break;
            case 1:
                if (sets.empty()) sets.emplace_back();
                sets.back().emplace_back();
                break;
            case 2: row().push_back(RankingCell::Null()); break;
            case 3: row().push_back(RankingCell::Text(text(i))); break;
            case 4: {
                int64_t value = 0;
                const size_t n = std::min<size_t>(sizeof value, size - i);
                std::memcpy(&value, data + i, n);
                i += n;
                row().push_back(RankingCell::Integer(value));
                break;
            }
            case 5: row().push_back(RankingCell::Other(text(i))); break;
            default: break;
        }
    }
    return sets;
}

// A server that answers every call with the answer of the current input.
class ScriptedConnection : public RankingConnection {
public:
    std::vector<RankingResultSet> answer;
    bool open = false;
    bool Open(std::string&) override { return open = true; }
    bool IsOpen() const override { return open; }
    bool Call(const std::string&, const std::vector<RankingArg>&, std::vector<RankingResultSet>& results,
              std::string&) override {
        results = answer;
        return true;
    }
    void Close() override { open = false; }
};

std::shared_ptr<ScriptedConnection> gServer;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    eng::Log::SetEcho(false);
    gServer = std::make_shared<ScriptedConnection>();
    MySqlConnectMgr::SetConnectionFactory([](const RankingConnectionSettings&) { return gServer; });
    MySqlConnectMgr::Instance().Init();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    gServer->answer = Decode(data, size);
    DatabaseMgr& board = DatabaseMgr::Instance();
    board.GetTopLevelDataAndUserRank(RankData::kMaxRows, {});
    MySqlConnectMgr::Instance().WaitForWorker();
    DatabaseMgr::Rows rows;
    int rank = 0;
    {
        std::lock_guard lock(board.Lock);
        if (board.GetedLevelRankData) rows = *board.GetedLevelRankData;
        rank = board.PlayerRank;
    }
    RankData shown;
    shown.GetRankScores(std::move(rows), rank);
    board.GetTopTotalDistance(RankData::kMaxRows, true, {});
    MySqlConnectMgr::Instance().WaitForWorker();
    return 0;
}
