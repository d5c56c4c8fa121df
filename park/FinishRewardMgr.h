#pragma once
// Cars earned by finishing levels: a table of car levels with the number of finishes each needs,
// and the saved progress toward each. Only the loading is part of the start-up.
#include <map>
#include <string>
#include <vector>

#include "engine/data/Json.h"

struct FinishRewardUnit {
    int Car_lv = 0;
    int Finish_Time = 0;  // finishes needed to complete the unit
};
CARLOT_JSON_RECORD(FinishRewardUnit, Car_lv, Finish_Time)

struct FinishReward {
    std::vector<FinishRewardUnit> Units;
};
CARLOT_JSON_RECORD(FinishReward, Units)

struct FinishRewardProgressUnit {
    int Car_Lv = 0;
    int FinishedTimes = 0;
    float Progress = 0;  // 0..1 and above
};
CARLOT_JSON_RECORD(FinishRewardProgressUnit, Car_Lv, FinishedTimes, Progress)

struct FinishRewardProgress {
    std::vector<FinishRewardProgressUnit> Units;
};
CARLOT_JSON_RECORD(FinishRewardProgress, Units)

// The result of one finish-reward step.
struct FinishRewardInfo {
    bool EnableUpdateProgress = false;
    int CarLv = 0;
    std::string CarId;
    float PreProgress = 0;
    float CurProgress = 0;
};

class FinishRewardMgr {
public:
    static FinishRewardMgr& Instance();

    // The table, and the saved progress (built from the table, and saved, when there is none or
    // it cannot be read), sorted by car level.
    void LoadConfig();
    // One finish toward the first unit not complete yet; the colour-3 car of its level is revealed
    // when it completes. Nothing changes while the best car level is below the unit's level, or
    // once every unit is complete.
    FinishRewardInfo UpdateRewardProgress();
    // The silhouette of a car level as a picture path, loaded once and cached (empty text while it
    // cannot be loaded).
    std::string GetShadowIcon(int clv);

    const FinishReward& Table() const { return table_; }
    const FinishRewardProgress& Progress() const { return progress_; }

private:
    void SaveProgress();

    FinishReward table_;
    FinishRewardProgress progress_;
    std::map<int, std::string> ShadowIconDic;
};
