#pragma once
// The new-car pop-up: shown whenever a car id is owned for the first time, with the car's picture
// and what its level brings (coin bonus, durability, reward bonus). Closing it for a new highest
// level asks once for an interstitial.
#include <string>

#include "core/UIBase.h"

class UINewCarUnlock : public UIBase {
public:
    std::string CarId;
    int CarLv = 0;
    // The light rays' turn, one degree a frame.
    float rotate = 0;
    // Counts to 0.5 s; the banner is hidden each time it gets there.
    float ClockTime = 0;

    // The highest car level whose pop-up already asked for an interstitial (saved).
    static int LastUnlockCarLvForAds();
    static void SetLastUnlockCarLvForAds(int value);

    void OnCreate(const std::string& UITag) override;
    void OnFocused() override;
    void Update() override;
    void OnHide() override;

protected:
    void ReceiveMessage() override;

private:
    void ShowCar(const std::string& carId, int carLv);
    void OnClose();
};
