#include "passmode/ChallengeLvInfo.h"

#include <string>

#include "engine/core/Log.h"
#include "park/SavedText.h"

void ChallengeLvInfo::Init() {
    SavedText::LoadTable(kTablePath, ChallengeLvs);
    // A level without time to drive cannot be won; the level still plays as the table says, and the
    // result panel's bar copes with it.
    std::string noTime;
    for (const ChallengeLvUnit& row : ChallengeLvs.Lvs)
        if (!(row.LimitedTime_s > 0)) noTime += (noTime.empty() ? "" : ", ") + std::to_string(row.Lv);
    if (!noTime.empty())
        eng::Log::Warning(std::string(kTablePath) + ": levels without a time limit above 0 s: " + noTime);
}

std::optional<ChallengeLvUnit> ChallengeLvInfo::GetChallengeLvInfo(int lv) const {
    if (ChallengeLvs.Lvs.empty()) return std::nullopt;
    for (const ChallengeLvUnit& row : ChallengeLvs.Lvs)
        if (row.Lv == lv) return row;
    return ChallengeLvs.Lvs.back();
}
