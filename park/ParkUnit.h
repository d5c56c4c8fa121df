#pragma once
// One park slot as saved ("Park_" and the slot number, the parked car, the lock state), and the
// list of all slots of a park in slot order. The normal, Monster and Pass parks share the format.
#include <string>
#include <vector>

#include "engine/data/Json.h"

struct ParkUnit {
    std::string ParkId;
    std::string CarId;  // empty when no car
    int CarLv = -1;     // -1 when no car
    bool ParkedCar = false;
    bool Unlocked = false;

    ParkUnit Clone() const { return *this; }
    void Copy(const ParkUnit& other) { *this = other; }
    bool Equals(const ParkUnit& other) const { return *this == other; }
    bool operator==(const ParkUnit&) const = default;
};
CARLOT_JSON_RECORD(ParkUnit, ParkId, CarId, CarLv, ParkedCar, Unlocked)

struct ParkUnits {
    std::vector<ParkUnit> parkUnits;
};
CARLOT_JSON_RECORD(ParkUnits, parkUnits)
