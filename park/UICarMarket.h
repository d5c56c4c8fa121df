#pragma once
// The normal car market "UICarMarket" with its list (CarMarketContent) and rows (BuyCarItem): the
// shared market panel on BuyCarMgr and the normal park, with the market's guide steps.
#include "park/CarMarketPanel.h"

// The normal market's configuration and side effects; tests may wrap its hooks.
CarMarketPolicy& NormalCarMarket();
// The rows' guide steps on the shared "BuyCar_..." keys: the first build's skip, the first ready
// car, and the slot-unlock guide when a built car finds no room.
void AddMarketRowGuides(CarMarketPanelHooks& hooks);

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
