#pragma once
// The game's side of the weekly leaderboard: uploads the player's row and nickname from the save,
// and fetches this week's top rows by level or by distance with the player's own rank into fields
// the ranking panel polls every frame. Every request goes through the client's worker.
#include <functional>
#include <mutex>
#include <optional>
#include <vector>

#include "ranking/HighestLevel.h"

class DatabaseMgr {
public:
    using Rows = std::vector<GameStruct::HighestLevel>;

    static DatabaseMgr& Instance();
    DatabaseMgr();
    ~DatabaseMgr();
    DatabaseMgr(const DatabaseMgr&) = delete;
    DatabaseMgr& operator=(const DatabaseMgr&) = delete;

    // The four fields below are written by the worker and read by the panel: only under Lock.
    std::mutex Lock;
    std::optional<Rows> GetedLevelRankData;
    std::optional<Rows> GetedScoreRankData;
    int PlayerRank = -1;  // -1 from the start of a fetch until its answer
    bool GetRankDataFailed = false;

    // Uploads the player's row (id, country, nickname, level, this week's record distance, week).
    void UpdateHighestLevel();
    // Uploads the saved nickname for the saved player id.
    void UpdateNickname();
    void GetTopLevelDataAndUserRank(int p_topCount, std::function<void()> failAct);
    void GetTopScoreDataAndUserRank(int p_topCount, std::function<void()> failAct);
    // The player's own row from the save.
    GameStruct::HighestLevel PlayerRankInfo(bool resetValue, int rank);
    void GetTopTotalDistance(int topCount, bool withCountry, std::function<void()> failAct);
    void GetTopTotalScore(int topCount, bool withCountry, std::function<void()> failAct);
    // Writes the server's time to the log.
    void GetDateTime();

private:
    void Fetch(bool byLevel, int topCount, std::function<void()> failAct);
};
