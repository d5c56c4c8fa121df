#pragma once
// A traffic spawner at one end of a street: while its object is active it sends traffic cars
// across at random intervals and reuses the cars that left the road. Its cars drive under the
// spawner's parent (the road segment), so switching the spawner off leaves the cars already under
// way driving, and a segment moved ahead takes its traffic along.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "road/CarInfo.h"

class AiCarsCreator : public eng::Behaviour {
public:
    std::vector<std::string> CarsPrefab;  // traffic car templates
    int CreateCarsCount = -1;             // -1: without end
    float MinRandomTime = 1.5f;           // not read: the interval comes from remote settings
    float MaxRandomTime = 4.0f;
    std::vector<eng::Ref<CarInfo>> CarsInfo;

    void CreateCar();

    void OnEnable() override;
    void Update() override;

private:
    eng::Routine Spawn();
    eng::Transform* CarHolder() const;
};
