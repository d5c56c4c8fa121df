/*
 * Decides whether a car may be bought, puts bought cars into the park and keeps the timed builds.
 * Callers first ask one of the checks, which fill in a slot id or a failure reason, then take the
 * money themselves and call the method that parks or builds. A build goes from PurchaseCar through
 * the per-frame Update, perhaps shortened by a skip, to ReadyCar. Each start, skip or end of a
 * build is written to PlayerPrefs at once, and Init reads it back. Park and board are reached
 * through hooks.
 */
#include "park/CarMarketStore.h"

#include <utility>

#include "core/MusicManager.h"
#include "core/PlayerPrefsManager.h"
#include "core/RemoteConfigMgr.h"
#include "engine/core/Log.h"
#include "engine/data/PlayerPrefs.h"
#include "park/ParkStore.h"
#include "park/SavedStamp.h"
#include "park/SavedText.h"

CarMarketStore::CarMarketStore(CarMarketConfig config, CarMarketHooks hooks)
    : config_(std::move(config)), hooks_(std::move(hooks)) {}

void CarMarketStore::Init() {
    SavedText::LoadTable(config_.pricePath, carsPrice_);
    // Builds held from an earlier Init are dropped before the saved ones are read.
    developingInfos_ = {};
    SavedText::LoadRecord(config_.developInfoKey, developingInfos_);
    developingInfos_.Update();
}

void CarMarketStore::Update() {
    developingInfos_.Update();
}

int CarMarketStore::GetPriceByCarLv(int clv) const {
    const CarPriceUnit* row = carsPrice_.Row(clv);
    return row ? row->gems : -1;
}

int CarMarketStore::GetCoinPriceByCarLv(int clv) const {
    const CarPriceUnit* row = carsPrice_.Row(clv);
    return row ? row->coins : -1;
}

// With a best level of 10 and a configured distance of 3, levels up to 7 pass. Without the hook
// the best level counts as 1.
bool CarMarketStore::EnablePurchaseByCoin(int clv) const {
    const int best = hooks_.mergedOutCarMaxLv ? hooks_.mergedOutCarMaxLv() : 1;
    return best - RemoteConfigMgr::Instance().cfg_carMarket_byCoinsLevel() >= clv;
}

std::optional<std::string> CarMarketStore::GetReleaseParkId() const {
    return hooks_.releaseParkId ? hooks_.releaseParkId() : std::nullopt;
}

void CarMarketStore::RefleshPark() const {
    if (hooks_.refreshBoard) hooks_.refreshBoard();
}

// The slot id may be filled in even when the money check then fails, so go by the returned value
// and not by the id.
bool CarMarketStore::EnablePurchase(int price, PurchaseType purchaseType, FailPurchaseType& result,
                                    std::optional<std::string>& parkId) const {
    if (!EnableFreePurchase(result, parkId)) return false;
    return EnablePurchase(price, purchaseType, result);
}

bool CarMarketStore::EnablePurchaseCar(int price, PurchaseType purchaseType, FailPurchaseType& failReason,
                                       std::optional<std::string>& parkId) const {
    return EnablePurchase(price, purchaseType, failReason, parkId);
}

bool CarMarketStore::EnablePurchase(int price, PurchaseType purchaseType, FailPurchaseType& result) const {
    result = FailPurchaseType::None;
    // Free passes before the price is looked at, so even a negative price does not stop it.
    if (purchaseType == PurchaseType::Free) return true;
    // A level without a price row reads as -1: paying it would credit the player and give the car.
    if (price < 0) {
        eng::Log::Warning("A car without a price cannot be bought (price " + std::to_string(price) + ")");
        return false;
    }
    const PlayerPrefsManager& prefs = PlayerPrefsManager::Instance();
    const int balance = purchaseType == PurchaseType::Coins ? prefs.PlayerCoin() : prefs.PlayerDiamond();
    if (balance >= price) return true;
    result = FailPurchaseType::NoMoney;
    return false;
}

// The reason is worked out only when no slot was found. The call needs somewhere to put a locked
// slot's id, but only its yes or no is used here.
bool CarMarketStore::EnableFreePurchase(FailPurchaseType& result, std::optional<std::string>& parkId) const {
    result = FailPurchaseType::None;
    parkId = GetReleaseParkId();
    if (parkId) return true;
    std::optional<std::string> locked;
    result =
        hooks_.store().AllParkUnlocked(locked) ? FailPurchaseType::MaxedPlace : FailPurchaseType::NoPlace;
    return false;
}

bool CarMarketStore::EnableParkCar(std::optional<std::string>& parkId, FailPurchaseType& result) const {
    return EnableFreePurchase(result, parkId);
}

void CarMarketStore::PurchaseCarDirectly(int carlv, const std::string& parkId) {
    if (!ParkCar(carlv, parkId)) return;
    RefleshPark();
    MusicManager::Instance().PlayShotMusic("AddCar", 1.0f);
}

// Changes the park's store alone. Redrawing the board and the sound are left to the callers, which
// do both only after a car was really added.
bool CarMarketStore::ParkCar(int carlv, const std::string& parkId) {
    std::optional<std::string> carId = hooks_.equippedIdByLv ? hooks_.equippedIdByLv(carlv) : std::nullopt;
    if (!carId) {
        eng::Log::Error("No car of level " + std::to_string(carlv) + " to park in " + parkId);
        return false;
    }
    hooks_.store().AddCar(*carId, carlv, parkId);
    return true;
}

DevelopingInfo* CarMarketStore::PurchaseCar(int carlv) {
    std::optional<int> seconds = carsPrice_.GetDevelopingTime(carlv);
    if (!seconds) {
        eng::Log::Warning("\"" + config_.pricePath + "\" has no row for car level " + std::to_string(carlv) +
                          "; nothing is built");
        return nullptr;
    }
    DevelopingInfo info;
    info.CarLv = carlv;
    // A building time of zero or less makes the car ready at once, while 600 seconds starts it as
    // not ready with nothing skipped.
    info.Ready = *seconds <= 0;
    info.Developing_ST = SavedStamp::Now();
    info.DevelopingStartTimeString = info.Developing_ST->GetGameTimeFull();
    info.SkipSeconds = 0;
    info.DevelopSeconds = *seconds;
    developingInfos_.Infos.push_back(info);
    SaveDevelopInfos();
    // Points at the stored record and not at the local copy, so later timer updates show through
    // it.
    return &developingInfos_.Infos.back();
}

// The record is removed after the car is in the park. If no car could be added, the build is kept
// and nothing is saved.
void CarMarketStore::ReadyCar(int carlv, const std::string& parkId) {
    if (!ParkCar(carlv, parkId)) return;
    RefleshPark();
    MusicManager::Instance().PlayShotMusic("AddCar", 1.0f);
    developingInfos_.OnEndDeveloping(carlv);
    SaveDevelopInfos();
}

DevelopingInfo* CarMarketStore::GetDevelopInfo(int clv) {
    return developingInfos_.GetInfo(clv);
}

void CarMarketStore::SkipTime(int clv, int seconds) {
    developingInfos_.SkipTime(clv, seconds);
    SaveDevelopInfos();
}

void CarMarketStore::SkipNow(int clv) {
    developingInfos_.SkipNow(clv);
    SaveDevelopInfos();
    // Runs after the save, so the hook finds the finished build already stored.
    if (hooks_.afterSkipNow) hooks_.afterSkipNow(clv);
}

// Writes all builds as one JSON text under the market's own key, replacing the previous text. Call
// it after each change to the list.
void CarMarketStore::SaveDevelopInfos() {
    eng::PlayerPrefs::SetString(config_.developInfoKey, eng::ToJsonText(developingInfos_));
}
