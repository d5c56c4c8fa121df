#pragma once
// The Monster car market "UIMonsterCarMarket" with its list (MonsterCarMarketContent) and rows
// (MonsterBuyCarItem): the shared market panel on MonsterBuyCarMgr and the Monster park, without
// guides; its hidden video purchase starts a build.
#include "park/CarMarketPanel.h"

CarMarketPolicy& MonsterCarMarket();

class MonsterBuyCarItem : public MarketRow {
public:
    MonsterBuyCarItem();
};

class MonsterCarMarketContent : public MarketList {
public:
    MonsterCarMarketContent();
};

class UIMonsterCarMarket : public CarMarketPanel {
public:
    UIMonsterCarMarket();
};
