/*
 * Turns a park slot id into the player's car for a run. The manager finds the creator whose
 * ConnectParkId matches, and that creator reads the slot's unit, looks up its level buff, loads
 * the model under its own transform and starts the model's PassCarMove. The manager remembers the
 * creator and the creator remembers the car, which is how the manager's DestroyCars later finds
 * what to remove.
 */
#include "passmode/PMCarCreator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Singleton.h"
#include "engine/data/ComponentRegistry.h"
#include "park/LvsBuffMgr.h"
#include "park/MergeInfoMgr.h"
#include "passmode/PMCarMove.h"

PMCarsPrefabMgr& PMCarsPrefabMgr::Instance() {
    return eng::Lazy<PMCarsPrefabMgr>::Get();
}

eng::GameObject* PMCarsPrefabMgr::LoadPlayCarById(const std::string& carId, eng::Transform* parent) {
    return CarsPrefabMgr::LoadFrom(PlayCarPrefabDic, "PMPlayerCars/", carId, parent);
}

eng::GameObject* PMCarsPrefabMgr::LoadDragCarById(const std::string& carId, eng::Transform* parent) {
    return CarsPrefabMgr::LoadFrom(DragCarPrefabDic, "DragCars/", carId, parent);
}

// Returns null when the slot has no unit, the unit has no car id, or the model or its mover is
// missing, so callers must check. PlayerCar is set only at the end, once the car is fully started.
eng::GameObject* PMCarCreator::LoadPlayerCar() {
    std::optional<ParkUnit> unit = MergeInfoMgr::Instance().GetParkUnitInfo(ConnectParkId);
    if (!unit || unit->CarId.empty()) return nullptr;
    float durability = kDefaultDurability;
    if (std::optional<LvBuff> row = LvsBuffMgr::Instance().GetPMBuffByLv(unit->CarLv))
        durability = row->Durability;
    else
        eng::Log::Warning("Data/PMLvsBuff has no row for car level " + std::to_string(unit->CarLv) +
                          "; the run's car takes durability 100");
    eng::GameObject* car = PMCarsPrefabMgr::Instance().LoadPlayCarById(unit->CarId, transform());
    if (!car) return nullptr;  // the missing model was logged
    car->SetName(unit->CarId);
    auto* move = car->GetComponent<PassCarMove>();
    if (!move) {
        eng::Log::Error("PMPlayerCars/" + unit->CarId + " has no PassCarMove; the car is left out");
        eng::DestroyImmediate(car);
        return nullptr;
    }
    move->InitStart(transform()->position(), transform()->eulerAngles(), kStartOil, durability);
    move->PlayerCarId = unit->CarId;
    PlayerCar = car;
    return car;
}

// Clearing the reference as well makes a second call do nothing.
void PMCarCreator::DestroyCars() {
    if (PlayerCar) eng::Destroy(PlayerCar.get());
    PlayerCar.reset();
}

eng::GameObject* PMCarCreatorManager::CreateCarsToPlay(const std::string& slotId) {
    // Null entries are skipped, and if two creators share a slot id the first in the list wins.
    for (const auto& creator : Creators)
        if (creator && creator->ConnectParkId == slotId) {
            CarCreator = creator;
            break;
        }
    return CarCreator ? CarCreator->LoadPlayerCar() : nullptr;
}

void PMCarCreatorManager::DestroyCars() {
    if (CarCreator) CarCreator->DestroyCars();
}

CARLOT_REGISTRATION {
    eng::ComponentRegistry::Type<PMCarCreator>("PMCarCreator").Field("ConnectParkId", &PMCarCreator::ConnectParkId);
    eng::ComponentRegistry::Type<PMCarCreatorManager>("PMCarCreatorManager")
        .Field("Creators", &PMCarCreatorManager::Creators)
        .Field("CarCreator", &PMCarCreatorManager::CarCreator);
}
