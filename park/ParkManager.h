#pragma once
// The park board of the main scene: its slots with their cars, what the level controller and the
// old merge tutorial ask of it, and what the home screen reaches through the level controller.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "park/ParkingCarCoinInfo.h"

// One level label over a parked car.
struct CarLvTipInfo {
    int CarLv = 0;
    eng::Vector3 UIPos;
};

class ParkManager : public eng::Behaviour {
public:
    bool EnableAutoMerge = false;
    bool InAutoMerge = false;

    // PENDING: the canvas position of a slot at its tip anchor plus the offset; zero when no slot has the id
    eng::Vector3 GetParkUIPosition(const std::string& /*parkId*/, const eng::Vector3& /*offset*/) const {
        return {};
    }
    // PENDING: hide every slot's root, then show the roots of the listed slots
    void ShowParks(const std::vector<std::string>& /*parkIds*/) {}
    // PENDING: show the roots of every main and extra slot
    void ShowAllParks() {}
    // PENDING: the park cars (and the extra slots) shown or hidden around a road level
    void ShowParks(bool /*withExtra*/) {}
    void HideParkCars(bool /*withExtra*/) {}
    // PENDING: parked cars earn their coins
    void UpdateParksCoin() {}
    // PENDING: every slot re-reads its record from the park store
    void RefleshParks() {}
    void RefleshExtraParks() {}
    // PENDING: the first empty unlocked slot
    std::optional<std::string> GetReleaseParkId() const { return std::nullopt; }
    // PENDING: the level labels of the slots holding cars
    std::vector<CarLvTipInfo> GetParkCarLvTips() const { return {}; }
    // PENDING: one step of the automatic merge
    void AutoMergeListener() {}
    // PENDING: two slots hold cars of one level below the top
    bool EnableMerge() const { return false; }
};
