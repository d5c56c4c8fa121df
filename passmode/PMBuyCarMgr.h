#pragma once
// The Pass park copy's car market: the shared price table, cars parked at once in the copy's park
// and redrawn on the Pass board, coin purchases built on a timer ("PassModeBuyCar_DevelopInfoStr"),
// and the normal market's guide steps on their shared keys.
#include "park/CarMarketGuides.h"
#include "park/CarMarketStore.h"

class PMBuyCarMgr : public CarMarketStore, public CarMarketGuides {
public:
    static PMBuyCarMgr& Instance();
    PMBuyCarMgr();

    static CarMarketConfig PassConfig();
    static CarMarketHooks PassHooks();
};
