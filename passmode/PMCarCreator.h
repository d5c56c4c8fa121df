#pragma once
// Where a Pass run's car comes from: one creator per park slot that can send a car, standing at
// the slot; the manager picks the creator of the run's slot, which builds the road model of the
// slot's car with the durability of its level. PMCarsPrefabMgr keeps the car templates.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/CarsPrefabMgr.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class PMCarsPrefabMgr {
public:
    static PMCarsPrefabMgr& Instance();

    CarsPrefabMgr::TemplateCache DragCarPrefabDic;  // "DragCars/" + id
    CarsPrefabMgr::TemplateCache PlayCarPrefabDic;  // "PMPlayerCars/" + id

    eng::GameObject* LoadPlayCarById(const std::string& carId, eng::Transform* parent);
    eng::GameObject* LoadDragCarById(const std::string& carId, eng::Transform* parent);
};

class PMCarCreator : public eng::Behaviour {
public:
    // Fuel of a run's car, in seconds.
    static constexpr float kStartOil = 25.0f;
    // The durability of a car whose level has no row.
    static constexpr float kDefaultDurability = 100.0f;

    std::string ConnectParkId;
    eng::Ref<eng::GameObject> PlayerCar;

    eng::GameObject* LoadPlayerCar();
    eng::GameObject* Init() { return LoadPlayerCar(); }
    void DestroyCars();
};

class PMCarCreatorManager : public eng::Behaviour {
public:
    std::vector<eng::Ref<PMCarCreator>> Creators;
    eng::Ref<PMCarCreator> CarCreator;

    eng::GameObject* CreateCarsToPlay(const std::string& slotId);
    void DestroyCars();
};
