/*
 * Copies what a request needs out of the save, then hands the client a closure to run on its
 * worker thread. Uploads wait for the save first; fetches start at once, and their answer is
 * converted and published into the fields the panel polls. The closures hold copies, so a later
 * change of the save doesn't alter a request already made. The client runs one request at a time
 * and drops one made while another is under way, so calls here do not queue up.
 */
#include "ranking/DatabaseMgr.h"

#include "core/PlayerPrefsManager.h"
#include "engine/core/Singleton.h"
#include "engine/data/PlayerPrefs.h"
#include "ranking/MySqlConnectMgr.h"

namespace {

// Keeps the order of the results. PlayerRank stays 0 and IsPlayerSelf false in these rows, so
// whoever shows them has to set both.
DatabaseMgr::Rows ToRows(const std::vector<RankResultData>& results) {
    DatabaseMgr::Rows rows;
    rows.reserve(results.size());
    for (const RankResultData& r : results) {
        GameStruct::HighestLevel row;
        row.UserId = r.UserId;
        row.Level = r.Level;
        row.County = r.Country;
        row.Nickname = r.Nickname;
        row.MaxDistance = static_cast<float>(r.MaxDistance);
        rows.push_back(std::move(row));
    }
    return rows;
}

// 1234.9 gives 1234 and -0.5 gives 0. NaN is the one value unequal to itself and gives 0, as
// casting it to int would be undefined.
int WholeDistance(float distance) {
    // Truncated toward zero; a saved value outside the int range is held at its ends.
    if (!(distance == distance)) return 0;
    // As a float this limit is rounded up to 2147483648, and the next smaller float is 2147483520,
    // so every value that passes fits the cast below.
    if (distance >= 2147483647.0f) return 2147483647;
    // Written as a subtraction because 2147483648 does not fit an int, which would give its
    // negation a wider type.
    if (distance <= -2147483648.0f) return -2147483647 - 1;
    return static_cast<int>(distance);
}

}  // namespace

DatabaseMgr& DatabaseMgr::Instance() { return eng::Lazy<DatabaseMgr>::Get(); }

// The client is made first, so it outlives this front end when the game is torn down.
DatabaseMgr::DatabaseMgr() { MySqlConnectMgr::Instance(); }

// A fetch still on its way writes into this object: it ends first.
DatabaseMgr::~DatabaseMgr() {
    // Asks Exists first, so that teardown does not make a client just to wait for it.
    if (eng::Lazy<MySqlConnectMgr>::Exists()) MySqlConnectMgr::Instance().WaitForWorker();
}

void DatabaseMgr::UpdateHighestLevel() {
    PlayerPrefsManager& prefs = PlayerPrefsManager::Instance();
    std::string guid = prefs.PlayerGuid();
    std::string country = prefs.PlayerCountry();
    std::string nickname = prefs.PlayerNickname();
    int level = prefs.ChallengePlayCurrentLv();
    int distance = WholeDistance(prefs.RecordDistance());
    int week = prefs.PlayerCurrentWeek();
    // The server hears of a row only once the save holds it, so a game killed in between is
    // never behind its own leaderboard row.
    eng::PlayerPrefs::WhenSaved([guid, country, nickname, level, distance, week] {
        MySqlConnectMgr& client = MySqlConnectMgr::Instance();
        client.ConnectToMySql([&client, guid, country, nickname, level, distance, week] {
            client.InsertOrUpdateRank(guid, country, nickname, level, distance, week);
        });
    });
}

void DatabaseMgr::UpdateNickname() {
    PlayerPrefsManager& prefs = PlayerPrefsManager::Instance();
    std::string nickname = prefs.PlayerNickname();
    std::string guid = prefs.PlayerGuid();
    eng::PlayerPrefs::WhenSaved([guid, nickname] {
        MySqlConnectMgr& client = MySqlConnectMgr::Instance();
        client.ConnectToMySql([&client, guid, nickname] { client.UpdateNickmane(guid, nickname); });
    });
}

void DatabaseMgr::GetTopLevelDataAndUserRank(int p_topCount, std::function<void()> failAct) {
    Fetch(true, p_topCount, std::move(failAct));
}

void DatabaseMgr::GetTopScoreDataAndUserRank(int p_topCount, std::function<void()> failAct) {
    Fetch(false, p_topCount, std::move(failAct));
}

// Both public fetches come through here. failAct runs on the worker when the request fails, but on
// the caller's thread, before this returns, when the client has no connection.
void DatabaseMgr::Fetch(bool byLevel, int topCount, std::function<void()> failAct) {
    {
        std::lock_guard lock(Lock);
        // Both lists go, not just the one asked for, so an earlier answer is not left beside the
        // reset rank.
        GetedLevelRankData.reset();
        GetedScoreRankData.reset();
        PlayerRank = -1;
        GetRankDataFailed = false;
    }
    PlayerPrefsManager& prefs = PlayerPrefsManager::Instance();
    int week = prefs.PlayerCurrentWeek();
    std::string userId = prefs.PlayerGuid();
    MySqlConnectMgr& client = MySqlConnectMgr::Instance();
    client.ConnectToMySql(
        [this, &client, byLevel, week, topCount, userId] {
            // The rows are converted before the lock is taken, so the panel waits only for the
            // assignments. Rank and rows change under one lock, so a reader holding it sees both
            // or neither.
            auto publish = [this, byLevel](int rank, std::vector<RankResultData> results) {
                Rows rows = ToRows(results);
                std::lock_guard lock(Lock);
                PlayerRank = rank;
                (byLevel ? GetedLevelRankData : GetedScoreRankData) = std::move(rows);
            };
            if (byLevel)
                client.GetTopLevelDataAndUserRank(week, topCount, userId, publish);
            else
                client.GetTopScoreDataAndUserRank(week, topCount, userId, publish);
        },
        std::move(failAct));
}

GameStruct::HighestLevel DatabaseMgr::PlayerRankInfo(bool resetValue, int rank) {
    PlayerPrefsManager& prefs = PlayerPrefsManager::Instance();
    GameStruct::HighestLevel row;
    row.UserId = prefs.PlayerGuid();
    row.Level = prefs.ChallengePlayCurrentLv();
    // Uses the same rounding as the upload, so the player's own row matches what the server was
    // sent. resetValue clears the distance only; the level stays.
    row.MaxDistance = resetValue ? 0.0f : static_cast<float>(WholeDistance(prefs.RecordDistance()));
    row.County = prefs.PlayerCountry();
    row.Nickname = prefs.PlayerNickname();
    row.PlayerRank = rank;
    row.IsPlayerSelf = true;
    return row;
}

void DatabaseMgr::GetTopTotalDistance(int topCount, bool withCountry, std::function<void()> failAct) {
    {
        // Only the flag is reset here: the polled lists and the rank keep the values of the last
        // fetch.
        std::lock_guard lock(Lock);
        GetRankDataFailed = false;
    }
    PlayerPrefsManager& prefs = PlayerPrefsManager::Instance();
    int week = prefs.PlayerCurrentWeek();
    std::string country = prefs.PlayerCountry();
    MySqlConnectMgr& client = MySqlConnectMgr::Instance();
    client.ConnectToMySql(
        [&client, week, country, topCount, withCountry] {
            // The rows stay inside the request: no screen shows this list.
            auto keep = [](std::vector<RankResultData> results) { [[maybe_unused]] Rows rows = ToRows(results); };
            if (withCountry)
                client.GetRankDataWithCountry(week, country, topCount, keep);
            else
                client.GetRankData(week, topCount, keep);
        },
        std::move(failAct));
}

void DatabaseMgr::GetTopTotalScore(int, bool, std::function<void()>) {}

void DatabaseMgr::GetDateTime() {
    MySqlConnectMgr& client = MySqlConnectMgr::Instance();
    // No failAct is passed, so a failure shows only in the client's log warning.
    client.ConnectToMySql([&client] { client.GetDateTime(); });
}
