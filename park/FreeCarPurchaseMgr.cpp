#include "park/FreeCarPurchaseMgr.h"

#include "engine/core/Singleton.h"
#include "engine/data/PlayerPrefs.h"

FreeCarPurchaseMgr& FreeCarPurchaseMgr::Instance() {
    return eng::Lazy<FreeCarPurchaseMgr>::Get();
}

void FreeCarPurchaseMgr::Reflesh() {}

int FreeCarPurchaseMgr::BuyCarTipClicked() const {
    return eng::PlayerPrefs::GetInt("BuyCarTipClicked", 0);
}

void FreeCarPurchaseMgr::SetBuyCarTipClicked(int value) {
    eng::PlayerPrefs::SetInt("BuyCarTipClicked", value);
}
