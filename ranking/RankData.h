#pragma once
// One shown ranking list: the fetched rows numbered in the server's order, the player's own row
// marked, default nicknames filled in, at most 200 rows; and a fetch's completion flag with it.
#include <memory>
#include <vector>

#include "ranking/HighestLevel.h"

class RankData {
public:
    static constexpr int kMaxRows = 200;

    // The list the panel's rows draw (set by the panel when it starts a fetch; null before).
    static RankData* Instance();
    static void SetInstance(std::shared_ptr<RankData> data);

    std::vector<GameStruct::HighestLevel> RankScores;
    int PlayerRank = 0;
    int RankCount() const { return static_cast<int>(RankScores.size()); }

    // Makes the shown list from a fetched one; the player's position in it, when present,
    // replaces the rank the server reported.
    void GetRankScores(std::vector<GameStruct::HighestLevel> rankData, int playerRank);
    // Numbers the rows, marks the player's own and fills in default nicknames, in place.
    std::vector<GameStruct::HighestLevel>& LoadTotalScores(std::vector<GameStruct::HighestLevel>& rankData);
};

class RankDataFetchInfo {
public:
    std::shared_ptr<::RankData> RankData = std::make_shared<::RankData>();
    bool Completed = false;

    void InitToUnfetched() { Completed = false; }
    bool FetchCompleted() const { return Completed; }
};
