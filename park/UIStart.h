#pragma once
// The home screen of the main scene.
#include <vector>

#include "core/PendingPanel.h"
#include "engine/data/PlayerPrefs.h"
#include "park/ParkInfo.h"
#include "park/ParkingCarCoinInfo.h"

class UIStart : public PendingPanel {
public:
    // Won levels since the rate prompt was last offered.
    static int PlayWinedTimes() { return eng::PlayerPrefs::GetInt("PlayWinedTimes", 0); }
    static void SetPlayWinedTimes(int value) { eng::PlayerPrefs::SetInt("PlayWinedTimes", value); }

    // PENDING: the home screen redraws for the park state
    void Init() {}
    // PENDING: the level labels over the parked cars
    void UpdateParkCarLvTip(const std::vector<CarLvTipInfo>& /*tips*/) {}
    // PENDING: the rising level-up label
    void ShowLvUpTip(int /*clv*/, const eng::Vector3& /*uiPos*/) {}
    // PENDING: the coin pop-up over a parked car
    void ShowParkingCarCoinTip(const ParkingCarCoinInfo& /*cif*/) {}
};
