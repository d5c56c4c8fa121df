/*
 * Loads two level tables and looks rows up in them by Merge_Lv; until LoadConfig has run, the
 * lookups find nothing.
 */
#include "park/LvsBuffMgr.h"

#include "engine/core/Singleton.h"
#include "park/SavedText.h"

namespace {
// Returns a copy of the row, so the result stays valid if the table is loaded again; with
// duplicate levels the first row wins.
std::optional<LvBuff> FirstOfLevel(const LvsBuff& table, int lv) {
    for (const LvBuff& row : table.LvBuffs) {
        if (row.Merge_Lv == lv) return row;
    }
    return std::nullopt;
}
}  // namespace

LvsBuffMgr& LvsBuffMgr::Instance() {
    return eng::Lazy<LvsBuffMgr>::Get();
}

void LvsBuffMgr::LoadConfig() {
    SavedText::LoadTable("Data/LvsBuff", lvsBuff_);
    SavedText::LoadTable("Data/PMLvsBuff", pmLvsBuff_);
}

std::optional<LvBuff> LvsBuffMgr::GetBuffByLv(int lv) const {
    return FirstOfLevel(lvsBuff_, lv);
}

std::optional<LvBuff> LvsBuffMgr::GetPMBuffByLv(int lv) const {
    return FirstOfLevel(pmLvsBuff_, lv);
}
