#pragma once
// Collects the traffic cars a player car knocked out of their lane, and clears them at every park
// reset.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class BrokenCarsMgr : public eng::Behaviour {
public:
    // The manager of the loaded scene, or none.
    static BrokenCarsMgr* Instance() { return instance_.get(); }

    std::vector<eng::Ref<eng::GameObject>> BrokenCars;
    eng::Ref<eng::GameObject> Content;

    void BrokenCar(eng::GameObject* car);
    // Destroys every crashed car with their container and starts an empty one.
    void Init();

    void Awake() override;
    void OnDestroy() override;

private:
    static inline eng::Ref<BrokenCarsMgr> instance_;
};
