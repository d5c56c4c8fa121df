#pragma once
// The list (PMCarMarketContent) and rows (PMBuyCarItem) of the Pass park copy's market: the shared
// market rows on PMBuyCarMgr, with the normal market's panels, icons and guide steps. No layout
// places them; the Pass home screen opens the normal market.
#include "park/CarMarketPanel.h"

CarMarketPolicy& PassCarMarket();

class PMBuyCarItem : public MarketRow {
public:
    PMBuyCarItem();
};

class PMCarMarketContent : public MarketList {
public:
    PMCarMarketContent();
};
