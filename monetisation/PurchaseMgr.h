#pragma once
// The in-app store: the purchase listener and what each product grants.
class PurchaseMgr {
public:
    static PurchaseMgr& Instance();
    // PENDING: enables the store's purchase listener 1 s later (real time)
    void EnableIap();
};
