#pragma once
// The Pass mode's challenge levels: the table "Data/PMChallengeLvs" of distances to drive within a
// time limit, with or without fuel pickups, loaded once at start-up.
#include <optional>
#include <vector>

#include "engine/core/Singleton.h"
#include "engine/data/Json.h"
#include "passmode/PMChallengePlayStarRecord.h"

struct ChallengeLvUnit {
    int Lv = 0;
    float Distance_m = 0;
    float LimitedTime_s = 0;
    // 1: fuel pickups lie on the road; any other value: none.
    int Fuel_enable = 0;
};
CARLOT_JSON_RECORD(ChallengeLvUnit, Lv, Distance_m, LimitedTime_s, Fuel_enable)

struct ChallengeLvs {
    std::vector<ChallengeLvUnit> Lvs;
};
CARLOT_JSON_RECORD(ChallengeLvs, Lvs)

class ChallengeLvInfo {
public:
    static constexpr const char* kTablePath = "Data/PMChallengeLvs";
    static ChallengeLvInfo& Instance() { return eng::Lazy<ChallengeLvInfo>::Get(); }

    ::ChallengeLvs ChallengeLvs;

    // Reads the table; rows whose time limit is not above 0 are named in one warning.
    void Init();
    // The row of the level, the last row for a level past the table, none with an empty table.
    std::optional<ChallengeLvUnit> GetChallengeLvInfo(int lv) const;
};
