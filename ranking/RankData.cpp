/*
 * Turns a fetched list into the one the rows draw, and holds the current list in one shared slot.
 * GetRankScores numbers and marks the rows through LoadTotalScores, then cuts and stores them.
 */
#include "ranking/RankData.h"

#include <algorithm>

#include "core/PlayerPrefsManager.h"
#include "engine/core/Singleton.h"

namespace {

struct CurrentRankData {
    std::shared_ptr<RankData> data;
};

// The first count characters of a UTF-8 text (a character's continuation bytes stay with it).
std::string FirstCharacters(const std::string& text, int count) {
    size_t i = 0;
    for (int seen = 0; i < text.size(); ++i) {
        // Continuation bytes are not counted, so for count 1 and a two-byte letter followed by "a"
        // the loop stops at index 2 and keeps both bytes.
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
        if (seen++ == count) break;
    }
    return text.substr(0, i);
}

}  // namespace

RankData* RankData::Instance() { return eng::Lazy<CurrentRankData>::Get().data.get(); }

void RankData::SetInstance(std::shared_ptr<RankData> data) { eng::Lazy<CurrentRankData>::Get().data = std::move(data); }

std::vector<GameStruct::HighestLevel>& RankData::LoadTotalScores(std::vector<GameStruct::HighestLevel>& rankData) {
    const std::string self = PlayerPrefsManager::Instance().PlayerGuid();
    for (size_t i = 0; i < rankData.size(); ++i) {
        GameStruct::HighestLevel& row = rankData[i];
        row.IsPlayerSelf = row.UserId == self;
        if (row.Nickname == "null") row.Nickname = "Player" + FirstCharacters(row.UserId, 5);
        row.PlayerRank = static_cast<int>(i) + 1;
        if (row.IsPlayerSelf) PlayerRank = row.PlayerRank;
    }
    return rankData;
}

void RankData::GetRankScores(std::vector<GameStruct::HighestLevel> rankData, int playerRank) {
    RankScores.clear();
    PlayerRank = playerRank;
    // Runs before the cut, so a player at row 250 still gets rank 250 although that row is
    // dropped. PlayerRank is set first so a found row can override it.
    LoadTotalScores(rankData);
    if (rankData.size() > static_cast<size_t>(kMaxRows)) rankData.resize(kMaxRows);
    RankScores = std::move(rankData);
}
