#include "park/FreeCarPurchaseMgr.h"

#include "engine/core/Singleton.h"

FreeCarPurchaseMgr& FreeCarPurchaseMgr::Instance() {
    return eng::Lazy<FreeCarPurchaseMgr>::Get();
}

void FreeCarPurchaseMgr::Reflesh() {}
