#pragma once
// The normal car market "UICarMarket" with its list (CarMarketContent) and rows (BuyCarItem): the
// shared market panel on BuyCarMgr and the normal park, with the market's guide steps.
#include "park/CarMarketPanel.h"

// The normal market's configuration and side effects; tests may wrap its hooks.
CarMarketPolicy& NormalCarMarket();

class BuyCarItem : public MarketRow {
public:
    BuyCarItem();
};

class CarMarketContent : public MarketList {
public:
    CarMarketContent();
};

class UICarMarket : public CarMarketPanel {
public:
    UICarMarket();
};
