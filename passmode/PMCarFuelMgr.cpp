/*
 * Hands the shared fuel totals three functions, for the merged car levels, a level's buff and the
 * upgrade's fuel, each fetching its singleton at call time.
 */
#include "passmode/PMCarFuelMgr.h"

#include "engine/core/Singleton.h"
#include "park/LvsBuffMgr.h"
#include "passmode/PMCarFuelUpgradeMgr.h"
#include "passmode/PMMergeMgr.h"

PMCarFuelMgr& PMCarFuelMgr::Instance() {
    return eng::Lazy<PMCarFuelMgr>::Get();
}

PMCarFuelMgr::PMCarFuelMgr()
    : CarFuelTotals({[] { return PMMergeMgr::Instance().GetAllMergedCarLvs(); },
                     [](int lv) { return LvsBuffMgr::Instance().GetBuffByLv(lv); },
                     [] { return PMCarFuelUpgradeMgr::Instance().GetCarFuel(); }}) {}
