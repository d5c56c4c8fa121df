#pragma once
// The normal car market's free and video purchase chances ("CarPurchaseByFreeLeftTimes",
// "CarPurchaseByVideoLeftTimes", "PurchasedFreeCar") and the buy-car hint state ("BuyCarTipClicked").
// Refilled on every new login day and every newly owned car id.
#include "park/FreeCarPurchaseStore.h"

class FreeCarPurchaseMgr : public FreeCarPurchaseStore {
public:
    static FreeCarPurchaseMgr& Instance();
    FreeCarPurchaseMgr();
};
