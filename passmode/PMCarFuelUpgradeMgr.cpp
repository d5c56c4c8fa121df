/*
 * Gives the shared upgrade ladder its key, its best car level and a fuel refresh; PMCarFuelMgr and
 * this singleton look each other up inside functions.
 */
#include "passmode/PMCarFuelUpgradeMgr.h"

#include "engine/core/Singleton.h"
#include "passmode/PMCarFuelMgr.h"
#include "passmode/PMMergeCarUpgradeMgr.h"

PMCarFuelUpgradeMgr& PMCarFuelUpgradeMgr::Instance() {
    return eng::Lazy<PMCarFuelUpgradeMgr>::Get();
}

PMCarFuelUpgradeMgr::PMCarFuelUpgradeMgr()
    : CarFuelUpgradeLadder("PassMode_PlayerFuelLv",
                           {[] { return PMMergeCarUpgradeMgr::Instance().MergedOutCarMaxLv(); },
                            [] { PMCarFuelMgr::Instance().UpdateFuel(); }}) {}
