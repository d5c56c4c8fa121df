#pragma once
// The car market's guide steps, on keys of their own ("BuyCar_..."), read and written at once.
// The normal market and the Pass copy's market share them.

class CarMarketGuides {
public:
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
};
