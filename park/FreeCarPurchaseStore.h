#pragma once
// A market's free and video purchase chances, all in saved keys: one free car of the level below
// the best (never above the lucky-upgrade cap) and five video purchases, refilled by a newly
// owned car id. The normal market (FreeCarPurchaseMgr) and the Monster one differ in the key
// prefix and the park's best level.
#include <functional>
#include <string>

struct FreeCarPurchaseConfig {
    std::string keyPrefix;  // "" or "Monster_"
};

struct FreeCarPurchaseHooks {
    std::function<int()> mergedOutCarMaxLv;
};

class FreeCarPurchaseStore {
public:
    static constexpr int kFreeChances = 1;
    static constexpr int kVideoChances = 5;

    FreeCarPurchaseStore(FreeCarPurchaseConfig config, FreeCarPurchaseHooks hooks);
    virtual ~FreeCarPurchaseStore() = default;

    // One free purchase and five by video again.
    void Reflesh();
    // min("cfg_upgrade_maxLv" + 1, best level) - 1.
    int FreePurchaseCarLv() const;
    bool EnablePurchaseByFree() const;
    void OnPurchasedByFree();
    void OnPurchasedByVideo();

    int CarPurchaseByFreeLeftTimes() const;
    void SetCarPurchaseByFreeLeftTimes(int value);
    int CarPurchaseByVideoLeftTimes() const;
    void SetCarPurchaseByVideoLeftTimes(int value);
    int PurchaseByVideoLeftTimes() const { return CarPurchaseByVideoLeftTimes(); }
    int PurchasedFreeCar() const;
    void SetPurchasedFreeCar(int value);
    // The main screens' buy-car hint state (see the market panel).
    int BuyCarTipClicked() const;
    void SetBuyCarTipClicked(int value);

    FreeCarPurchaseHooks& Hooks() { return hooks_; }

private:
    std::string Key(const char* name) const { return config_.keyPrefix + name; }

    FreeCarPurchaseConfig config_;
    FreeCarPurchaseHooks hooks_;
};
