#pragma once
// The level controller of the main scene; absent while that scene is not loaded.
#include <optional>
#include <string>

#include "engine/core/Math.h"
#include "park/ParkingCarCoinInfo.h"

class PlayManager {
public:
    // PENDING: the controller of the loaded main scene; none until the level controller exists
    static PlayManager* Instance();

    // PENDING: every slot of the park board re-reads its record from the park store
    void RefleshPark();
    // PENDING: the park board's first empty unlocked slot (main slots, then extra slots)
    std::optional<std::string> GetReleaseParkId();
    // PENDING: the canvas position of a slot's tip anchor plus the world offset (zero for an unknown slot)
    eng::Vector3 GetParkUIPosition(const std::string& parkId, const eng::Vector3& offset);
    // PENDING: the home screen's coin pop-up over a paying slot, while the home screen is shown
    void ShowParkingCarCoinTip(const ParkingCarCoinInfo& cif);
    // PENDING: whether two slots of the board hold equal cars below the top level
    bool HasCarToMerge();
    // PENDING: whether the board is running an automatic merge
    bool InAutoMerge();
};
