#pragma once
// The car market's free and video purchase chances.
class FreeCarPurchaseMgr {
public:
    static FreeCarPurchaseMgr& Instance();

    // PENDING: refill the market's chances (one free purchase, five by video)
    void Reflesh();
};
