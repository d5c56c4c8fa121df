#pragma once
// The park's share of the app's start-up, in the initialiser's order, for tests and benchmarks
// that bring the park up without the whole launch: tables, shown and equipped cars, the saved park
// and the fuel total that needs them all.
#include "park/BoostUpgradeMgr.h"
#include "park/CarFuelMgr.h"
#include "park/CarFuelUpgradeMgr.h"
#include "park/CarsDisplayMgr.h"
#include "park/CarsEquipMgr.h"
#include "park/FinishRewardMgr.h"
#include "park/LvsBuffMgr.h"
#include "park/MergeCarUpgradeMgr.h"
#include "park/MergeInfoMgr.h"

inline void LoadParkTables() {
    FinishRewardMgr::Instance().LoadConfig();
    CarsDisplayMgr::Instance().LoadConfig();
    CarsEquipMgr::Instance().LoadConfig();
    LvsBuffMgr::Instance().LoadConfig();
    MergeCarUpgradeMgr::Instance().LoadConfig();
    MergeInfoMgr::Instance().LoadConfig();
    BoostUpgradeMgr::Instance().LoadConfig();
    CarFuelUpgradeMgr::Instance().LoadConfig();
    CarFuelMgr::Instance().UpdateFuel();
}
