#pragma once
// The Monster car market's store: the shared price table, trucks parked at once in the Monster
// board, and coin purchases built on a timer (saved as "MonsterBuyCar_DevelopInfoStr").
#include "park/CarMarketStore.h"

class MonsterBuyCarMgr : public CarMarketStore {
public:
    static MonsterBuyCarMgr& Instance();
    MonsterBuyCarMgr();

    static CarMarketConfig MonsterConfig();
    static CarMarketHooks MonsterHooks();
};
