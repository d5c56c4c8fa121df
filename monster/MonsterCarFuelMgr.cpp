/*
 * Supplies the shared fuel totals with three sources, each read when called: the levels of the
 * merged Monster cars, the buff for a level and the fuel upgrade.
 */
#include "monster/MonsterCarFuelMgr.h"

#include "engine/core/Singleton.h"
#include "monster/MonsterCarFuelUpgradeMgr.h"
#include "monster/MonsterMergeInfoMgr.h"
#include "park/LvsBuffMgr.h"

MonsterCarFuelMgr& MonsterCarFuelMgr::Instance() {
    return eng::Lazy<MonsterCarFuelMgr>::Get();
}

MonsterCarFuelMgr::MonsterCarFuelMgr()
    : CarFuelTotals({[] { return MonsterMergeInfoMgr::Instance().GetAllMergedCarLvs(); },
                     [](int lv) { return LvsBuffMgr::Instance().GetBuffByLv(lv); },
                     [] { return MonsterCarFuelUpgradeMgr::Instance().GetCarFuel(); }}) {}
