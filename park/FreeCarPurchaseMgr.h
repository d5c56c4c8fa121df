#pragma once
// The car market's free and video purchase chances.
class FreeCarPurchaseMgr {
public:
    static FreeCarPurchaseMgr& Instance();

    // PENDING: refill the market's chances (one free purchase, five by video)
    void Reflesh();

    // The main screens' buy-car hint state, saved as "BuyCarTipClicked" (default 0).
    int BuyCarTipClicked() const;
    void SetBuyCarTipClicked(int value);
};
