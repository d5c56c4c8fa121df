#pragma once
// The park board of the main scene: its slots with their cars. Only what the old merge tutorial
// asks of it is declared here.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class ParkManager : public eng::Behaviour {
public:
    // PENDING: the canvas position of a slot at its tip anchor plus the offset; zero when no slot has the id
    eng::Vector3 GetParkUIPosition(const std::string& /*parkId*/, const eng::Vector3& /*offset*/) const {
        return {};
    }
    // PENDING: hide every slot's root, then show the roots of the listed slots
    void ShowParks(const std::vector<std::string>& /*parkIds*/) {}
    // PENDING: show the roots of every main and extra slot
    void ShowAllParks() {}
};
