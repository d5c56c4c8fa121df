#pragma once
// The car market's records: the price table "Data/CarsPrice" (gems, coins and build minutes per
// car level) and the cars bought with coins that are still being built (saved as JSON by each
// market: the normal one and the Monster one).
#include <optional>
#include <string>
#include <vector>

#include "core/GameTime.h"
#include "engine/data/Json.h"

struct CarPriceUnit {
    int lv = 0;
    int gems = 0;
    int coins = 0;
    float devTime = 0;  // minutes of building after a coin purchase
};
CARLOT_JSON_RECORD(CarPriceUnit, lv, gems, coins, devTime)

struct CarsPrice {
    std::vector<CarPriceUnit> Units;

    // The first row of the level, null when none.
    const CarPriceUnit* Row(int carlv) const;
    // ceil(devTime x 60) of the level's row, in whole seconds; none for a level without a row.
    std::optional<int> GetDevelopingTime(int carlv) const;
};
CARLOT_JSON_RECORD(CarsPrice, Units)

struct DevelopingInfo {
    int CarLv = 0;
    std::string DevelopingStartTimeString;  // the purchase moment, a full time-stamp text
    bool Ready = false;
    int SkipSeconds = 0;
    int DevelopSeconds = 0;

    // Not saved: the start parsed on first use, and the seconds left as of the last update.
    std::optional<GameTime> Developing_ST;
    int DevelopingLeftTime = 0;

    // Left = build time - seconds since the start - skipped seconds; ready at 0 or below. The
    // argument has no effect.
    void Update(int listenerGuide = 0);
    void SkipTime(int seconds);
    // Ready at once.
    void SkipNow();

private:
    const GameTime& Start();
};
CARLOT_JSON_RECORD(DevelopingInfo, CarLv, DevelopingStartTimeString, Ready, SkipSeconds, DevelopSeconds)

struct DevelopingInfos {
    std::vector<DevelopingInfo> Infos;  // in purchase order; a level's first record is the one used
    bool HasCarReady = false;           // not saved: some record was ready at the last update

    void Update(int listenerGuide = 0);
    // The first record of the level, null when none. Valid until the records change.
    DevelopingInfo* GetInfo(int clv);
    // Removes the first record of the level; nothing when none.
    void OnEndDeveloping(int clv);
    void SkipTime(int clv, int seconds);
    void SkipNow(int clv);
};
CARLOT_JSON_RECORD(DevelopingInfos, Infos)
