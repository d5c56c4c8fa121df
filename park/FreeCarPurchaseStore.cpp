/*
 * Counts a market's free and video purchases directly in saved keys, with no copy in memory, so a
 * change is visible to the next read. Reflesh restores both counts and the purchase callbacks take
 * one off. The free car's level is not stored but worked out at each call from the remote cap and
 * the park's best level.
 */
#include "park/FreeCarPurchaseStore.h"

#include <algorithm>
#include <utility>

#include "core/RemoteConfigMgr.h"
#include "engine/data/PlayerPrefs.h"

FreeCarPurchaseStore::FreeCarPurchaseStore(FreeCarPurchaseConfig config, FreeCarPurchaseHooks hooks)
    : config_(std::move(config)), hooks_(std::move(hooks)) {}

void FreeCarPurchaseStore::Reflesh() {
    SetCarPurchaseByFreeLeftTimes(kFreeChances);
    SetCarPurchaseByVideoLeftTimes(kVideoChances);
}

int FreeCarPurchaseStore::FreePurchaseCarLv() const {
    // Without a hook the best level counts as 1, which leaves no free car to offer.
    const int best = hooks_.mergedOutCarMaxLv ? hooks_.mergedOutCarMaxLv() : 1;
    // With a cap of 5, a best level of 4 gives min(6, 4) - 1 = 3, and a best level of 9 gives
    // min(6, 9) - 1 = 5.
    return std::min(RemoteConfigMgr::Instance().LuckyUpgradeMaxLv() + 1, best) - 1;
}

bool FreeCarPurchaseStore::EnablePurchaseByFree() const {
    // A level 1 car is not offered free, so the best level has to be at least 3 and the cap at
    // least 2.
    return FreePurchaseCarLv() > 1 && CarPurchaseByFreeLeftTimes() > 0;
}

void FreeCarPurchaseStore::OnPurchasedByFree() {
    // Does not check the count itself; callers ask EnablePurchaseByFree beforehand.
    SetCarPurchaseByFreeLeftTimes(CarPurchaseByFreeLeftTimes() - 1);
}

void FreeCarPurchaseStore::OnPurchasedByVideo() {
    SetCarPurchaseByVideoLeftTimes(CarPurchaseByVideoLeftTimes() - 1);
}

int FreeCarPurchaseStore::CarPurchaseByFreeLeftTimes() const {
    // A key never written reads as the full count, so a new player has the chance before the first
    // Reflesh.
    return eng::PlayerPrefs::GetInt(Key("CarPurchaseByFreeLeftTimes"), kFreeChances);
}
void FreeCarPurchaseStore::SetCarPurchaseByFreeLeftTimes(int value) {
    eng::PlayerPrefs::SetInt(Key("CarPurchaseByFreeLeftTimes"), value);
}
int FreeCarPurchaseStore::CarPurchaseByVideoLeftTimes() const {
    return eng::PlayerPrefs::GetInt(Key("CarPurchaseByVideoLeftTimes"), kVideoChances);
}
void FreeCarPurchaseStore::SetCarPurchaseByVideoLeftTimes(int value) {
    eng::PlayerPrefs::SetInt(Key("CarPurchaseByVideoLeftTimes"), value);
}
int FreeCarPurchaseStore::PurchasedFreeCar() const {
    return eng::PlayerPrefs::GetInt(Key("PurchasedFreeCar"), 0);
}
void FreeCarPurchaseStore::SetPurchasedFreeCar(int value) {
    eng::PlayerPrefs::SetInt(Key("PurchasedFreeCar"), value);
}
int FreeCarPurchaseStore::BuyCarTipClicked() const {
    return eng::PlayerPrefs::GetInt(Key("BuyCarTipClicked"), 0);
}
void FreeCarPurchaseStore::SetBuyCarTipClicked(int value) {
    eng::PlayerPrefs::SetInt(Key("BuyCarTipClicked"), value);
}
