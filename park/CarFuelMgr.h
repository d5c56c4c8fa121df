#pragma once
// Two totals over every owned car id, recomputed whenever they can change: GameFuel, the seconds
// of fuel every driving car starts a level with, and GameOfflineRate, the bonus share added to
// level rewards. A level counts once per owned colour variant. CarFuelTotals is shared with the
// Monster and Pass twins (their own owned levels and fuel ladder).
#include <functional>
#include <optional>
#include <vector>

#include "park/LvsBuffMgr.h"

struct CarFuelTotalsHooks {
    std::function<std::vector<int>()> ownedLevels;          // one entry per owned car id
    std::function<std::optional<LvBuff>(int lv)> buffByLv;  // a level without a row adds nothing
    std::function<float()> upgradeFuel;                     // the current fuel-upgrade row's Fuel
};

class CarFuelTotals {
public:
    explicit CarFuelTotals(CarFuelTotalsHooks hooks);
    virtual ~CarFuelTotals() = default;

    void UpdateFuel();
    float GameFuel() const { return gameFuel_; }
    float GameOfflineRate() const { return gameOfflineRate_; }

private:
    CarFuelTotalsHooks hooks_;
    float gameFuel_ = 0;
    float gameOfflineRate_ = 0;
};

class CarFuelMgr : public CarFuelTotals {
public:
    static CarFuelMgr& Instance();
    CarFuelMgr();
};
