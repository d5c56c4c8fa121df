#pragma once
// The Monster market's free and video purchase chances ("Monster_CarPurchaseByFreeLeftTimes",
// "Monster_CarPurchaseByVideoLeftTimes", "Monster_PurchasedFreeCar", "Monster_BuyCarTipClicked"),
// refilled only by a newly owned Monster truck id.
#include "park/FreeCarPurchaseStore.h"

class MonsterFreeCarPurchaseMgr : public FreeCarPurchaseStore {
public:
    static MonsterFreeCarPurchaseMgr& Instance();
    MonsterFreeCarPurchaseMgr();
};
