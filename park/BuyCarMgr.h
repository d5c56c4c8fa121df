#pragma once
// The normal car market: cars of the levels already reached, bought with gems (or taken free) and
// parked at once in the main scene's board (or the Pass home screen's), plus coin purchases built
// on a timer (saved as "BuyCar_DevelopInfoStr") and the market's guide flags.
#include "park/CarMarketStore.h"

class BuyCarMgr : public CarMarketStore {
public:
    static BuyCarMgr& Instance();
    BuyCarMgr();

    // The market's guide keys ("BuyCar_..."), read and written at once.
    int FSkipCarLv() const;
    void SetFSkipCarLv(int value);
    int ClickedSkipGuide() const;
    void SetClickedSkipGuide(int value);
    int FReadyCarLv() const;
    void SetFReadyCarLv(int value);
    int ClickReadyTip() const;
    void SetClickReadyTip(int value);
    // -1 not started, 0 running, 1 done.
    int CloseBuyCarGuide() const;
    void SetCloseBuyCarGuide(int value);
    int ClickedFinishNowGuide() const;
    void SetClickedFinishNowGuide(int value);
    // "BuyCar_BuyCarLvReachedGuideShowed".
    int BuyCarLvReachedGuide() const;
    void SetBuyCarLvReachedGuide(int value);

private:
    static CarMarketConfig NormalConfig();
    static CarMarketHooks NormalHooks();
};
