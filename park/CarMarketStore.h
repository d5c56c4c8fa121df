#pragma once
// The store behind a car market: the price table, the purchase checks (a free slot first, then
// the money), parking a bought car in the park, and the cars bought with coins that are built on a
// timer before they can be parked. The normal market (BuyCarMgr) and the Monster market are this
// store with their own saved key (CarMarketConfig) and park and board (CarMarketHooks).
#include <functional>
#include <optional>
#include <string>

#include "park/CarsPrice.h"

class ParkStore;

struct CarMarketConfig {
    std::string developInfoKey;  // "BuyCar_DevelopInfoStr", "MonsterBuyCar_DevelopInfoStr"
    std::string pricePath = "Data/CarsPrice";
};

struct CarMarketHooks {
    // The park the market parks cars in.
    std::function<ParkStore&()> store;
    // The park's best level (MergedOutCarMaxLv).
    std::function<int()> mergedOutCarMaxLv;
    // The first empty unlocked slot of the board in the scene; none when there is none or no board.
    std::function<std::optional<std::string>()> releaseParkId;
    // The equipped car of a level; none when the level has no row.
    std::function<std::optional<std::string>(int carLv)> equippedIdByLv;
    // The board in the scene re-reads the store.
    std::function<void()> refreshBoard;
    // After a build of that level was finished at once (guides).
    std::function<void(int carLv)> afterSkipNow;
};

class CarMarketStore {
public:
    enum class PurchaseType { Free = 0, Gems = 1, Coins = 2 };
    enum class FailPurchaseType { None = -1, NoMoney = 0, NoPlace = 1, MaxedPlace = 2 };
    // One gem skips this many seconds of a build.
    static constexpr int OneGemDecSecond = 180;

    CarMarketStore(CarMarketConfig config, CarMarketHooks hooks);
    virtual ~CarMarketStore() = default;
    CarMarketStore(const CarMarketStore&) = delete;
    CarMarketStore& operator=(const CarMarketStore&) = delete;

    // Start-up: the price table, the saved builds, one update.
    void Init();
    // Every frame: the builds' timers.
    void Update();
    bool HasCarReady() const { return developingInfos_.HasCarReady; }

    // -1 for a level without a price row.
    int GetPriceByCarLv(int clv) const;
    int GetCoinPriceByCarLv(int clv) const;
    // Coin purchases reach up to the best level minus "cfg_carMarket_byCoinsLevel".
    bool EnablePurchaseByCoin(int clv) const;
    std::optional<std::string> GetReleaseParkId() const;
    void RefleshPark() const;

    // The slot check, then the money check; spends nothing. A full park fails with NoPlace (a
    // locked slot remains) or MaxedPlace even when the money is short. A negative price (a level
    // without a price row) never passes, with result None.
    bool EnablePurchase(int price, PurchaseType purchaseType, FailPurchaseType& result,
                        std::optional<std::string>& parkId) const;
    bool EnablePurchaseCar(int price, PurchaseType purchaseType, FailPurchaseType& failReason,
                           std::optional<std::string>& parkId) const;
    // The money check alone.
    bool EnablePurchase(int price, PurchaseType purchaseType, FailPurchaseType& result) const;
    // The slot check alone.
    bool EnableFreePurchase(FailPurchaseType& result, std::optional<std::string>& parkId) const;
    bool EnableParkCar(std::optional<std::string>& parkId, FailPurchaseType& result) const;

    // Parks the equipped car of the level in the slot, redraws the board, plays "AddCar".
    void PurchaseCarDirectly(int carlv, const std::string& parkId);
    // Starts building a car bought with coins (taken by the caller) and saves; null for a level
    // without a price row. The record is valid until the builds change.
    DevelopingInfo* PurchaseCar(int carlv);
    // Parks a built car and forgets its record.
    void ReadyCar(int carlv, const std::string& parkId);
    // The first build of the level, null when none; valid until the builds change.
    DevelopingInfo* GetDevelopInfo(int clv);
    void SkipTime(int clv, int seconds);
    void SkipNow(int clv);

    const ::CarsPrice& CarsPrice() const { return carsPrice_; }
    const ::DevelopingInfos& DevelopingInfos() const { return developingInfos_; }
    const CarMarketConfig& Config() const { return config_; }
    CarMarketHooks& Hooks() { return hooks_; }

private:
    bool ParkCar(int carlv, const std::string& parkId);
    void SaveDevelopInfos();

    CarMarketConfig config_;
    CarMarketHooks hooks_;
    ::CarsPrice carsPrice_;
    ::DevelopingInfos developingInfos_;
};
