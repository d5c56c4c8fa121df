#pragma once
// The normal car market: cars of the levels already reached, bought with gems (or taken free) and
// parked at once in the main scene's board (or the Pass home screen's), plus coin purchases built
// on a timer (saved as "BuyCar_DevelopInfoStr") and the market's guide flags.
#include "park/CarMarketGuides.h"
#include "park/CarMarketStore.h"

class BuyCarMgr : public CarMarketStore, public CarMarketGuides {
public:
    static BuyCarMgr& Instance();
    BuyCarMgr();

    // "BuyCar_BuyCarLvReachedGuideShowed".
    int BuyCarLvReachedGuide() const;
    void SetBuyCarLvReachedGuide(int value);

private:
    static CarMarketConfig NormalConfig();
    static CarMarketHooks NormalHooks();
};
