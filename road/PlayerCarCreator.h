#pragma once
// The car creators of a road level: each is bound to one park slot and stands where that slot's
// car starts on the road; at the start of a run it spawns the slot's driving model with the mode's
// fuel total and the durability of the car's level. RoadCarCreator is written once; the main
// scene's PlayerCarCreator raises durability by the car's collection stars, the Monster scene's
// MonsterCarCreator sends trucks of the Monster park.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "park/ParkUnit.h"

// What a mode's creators read: its park, its driving models, its fuel and its durability bonus.
struct CarCreatorHooks {
    std::function<std::optional<ParkUnit>(const std::string& parkId)> parkUnit;
    std::function<eng::GameObject*(const std::string& cid, eng::Transform* parent)> loadPlayCar;
    std::function<float()> fuel;
    std::function<float(int lv)> durabilityRate;  // times the level's durability
};

class RoadCarCreator : public eng::Behaviour {
public:
    std::string ConnectParkId;  // "Park_" and the slot number
    eng::Ref<eng::GameObject> PlayerCar;

    void Init() { LoadPlayerCar(); }
    void LoadPlayerCar();
    void DestroyCars();

protected:
    explicit RoadCarCreator(const CarCreatorHooks& (*hooks)()) : hooks_(hooks) {}

private:
    const CarCreatorHooks& (*hooks_)();
};

class RoadCarCreatorManager : public eng::Behaviour {
public:
    std::vector<eng::Ref<RoadCarCreator>> CarCreators;

    void CreateCarsToPlay();
    void DestroyCars();
};

class PlayerCarCreator : public RoadCarCreator {
public:
    PlayerCarCreator();
};

class PlayerCarCreatorManager : public RoadCarCreatorManager {};
