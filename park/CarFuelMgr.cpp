/*
 * Sums the fuel and offline shares of the owned cars' levels and keeps both totals until
 * UpdateFuel runs again; before its first run both read 0. The hooks supply the data and must all
 * be set.
 */
#include "park/CarFuelMgr.h"

#include <utility>

#include "engine/core/Singleton.h"
#include "park/CarFuelUpgradeMgr.h"
#include "park/MergeInfoMgr.h"

namespace {
// Each owned car's fuel share is worth ten seconds of driving.
constexpr float kFuelSecondsPerShare = 10;
}  // namespace

CarFuelTotals::CarFuelTotals(CarFuelTotalsHooks hooks) : hooks_(std::move(hooks)) {}

void CarFuelTotals::UpdateFuel() {
    float fuel = 0;
    float offline = 0;
    for (int lv : hooks_.ownedLevels()) {
        std::optional<LvBuff> buff = hooks_.buffByLv(lv);
        if (!buff) continue;
        fuel += buff->Fuel;
        offline += buff->Offline;
    }
    gameOfflineRate_ = offline;
    // Shares of 0.2 and 0.3 with an upgrade fuel of 12 give 10 * 0.5 + 12 = 17 seconds.
    gameFuel_ = kFuelSecondsPerShare * fuel + hooks_.upgradeFuel();
}

CarFuelMgr& CarFuelMgr::Instance() {
    return eng::Lazy<CarFuelMgr>::Get();
}

CarFuelMgr::CarFuelMgr()
    : CarFuelTotals({[] { return MergeInfoMgr::Instance().GetAllMergedCarLvs(); },
                     [](int lv) { return LvsBuffMgr::Instance().GetBuffByLv(lv); },
                     [] { return CarFuelUpgradeMgr::Instance().GetCarFuel(); }}) {}
