#pragma once
// The Pass mode's challenge levels and their best stars. The level table comes with the Pass
// home screen's level list; until then there are no rows.
#include <optional>

#include "engine/core/Singleton.h"
#include "road/ChallengePlayStarRecord.h"

struct ChallengeLvUnit {
    int Lv = 0;
    float Distance_m = 0;
    float LimitedTime_s = 0;
    int Fuel_enable = 0;
};

class ChallengeLvInfo {
public:
    static ChallengeLvInfo& Instance() { return eng::Lazy<ChallengeLvInfo>::Get(); }
    // PENDING: the Pass mode's challenge levels
    void Init() {}
    // PENDING: the row of the level (else the last row) from the Pass challenge table
    std::optional<ChallengeLvUnit> GetChallengeLvInfo(int) const { return std::nullopt; }
};

class PMChallengePlayStarRecord : public LevelStarRecord {
public:
    static constexpr const char* kKey = "PassMode_ChallengePlay_HighestStarJson";
    static PMChallengePlayStarRecord& Instance() { return eng::Lazy<PMChallengePlayStarRecord>::Get(); }
    PMChallengePlayStarRecord() : LevelStarRecord(kKey) {}
};
