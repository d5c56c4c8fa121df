#pragma once
// The car creators of the main scene: each is bound to one park slot and stands where that slot's
// car starts on the road; at the start of a run it spawns the slot's driving model with the shared
// fuel total and a durability raised by the car's collection stars.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class PlayerCarCreator : public eng::Behaviour {
public:
    std::string ConnectParkId;  // "Park_" and the slot number
    eng::Ref<eng::GameObject> PlayerCar;

    void Init() { LoadPlayerCar(); }
    void LoadPlayerCar();
    void DestroyCars();
};

class PlayerCarCreatorManager : public eng::Behaviour {
public:
    std::vector<eng::Ref<PlayerCarCreator>> CarCreators;

    void CreateCarsToPlay();
    void DestroyCars();
};
