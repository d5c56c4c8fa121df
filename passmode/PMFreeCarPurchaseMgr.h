#pragma once
// The free and video purchase chances of the Pass park copy's market ("PassMode_" keys), refilled
// by a car id the copy owns for the first time.
#include "park/FreeCarPurchaseStore.h"

class PMFreeCarPurchaseMgr : public FreeCarPurchaseStore {
public:
    static PMFreeCarPurchaseMgr& Instance();
    PMFreeCarPurchaseMgr();
};
