/*
 * Puts the car parked at ConnectParkId on the road at the creator's own position. LoadPlayerCar
 * goes from park unit to level buff to model, checks that the model can drive, then starts its
 * mover with fuel and durability. Park, model, fuel and durability rate come through a table of
 * hooks, so the loading code does not depend on where they are kept. The manager passes creation
 * and removal on to its list of creators.
 */
#include "road/PlayerCarCreator.h"

#include "core/CarsPrefabMgr.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/ComponentRegistry.h"
#include "park/CarCollectionMgr.h"
#include "park/CarFuelMgr.h"
#include "park/LazyPolicy.h"
#include "park/LvsBuffMgr.h"
#include "park/MergeInfoMgr.h"
#include "road/CarInfo.h"
#include "road/PlayerCarMove.h"
#include "road/PlayerCarsManager.h"

namespace {

// A model that cannot drive is taken off the road at once, so it never counts as a moving car.
void LeaveOut(eng::GameObject* car, const std::string& why) {
    eng::Log::Error("road car \"" + car->name() + "\" left out: " + why);
    // The manager has to drop the car while it still exists; the object is destroyed at once on
    // the next line.
    if (CarInfo* info = car->GetComponent<CarInfo>()) PlayerCarsManager::Instance().Remove(info);
    eng::DestroyImmediate(car);
}

CarCreatorHooks MakeNormalHooks() {
    CarCreatorHooks hooks;
    hooks.parkUnit = [](const std::string& id) { return MergeInfoMgr::Instance().GetParkUnitInfo(id); };
    hooks.loadPlayCar = [](const std::string& cid, eng::Transform* parent) {
        return CarsPrefabMgr::Instance().LoadPlayCarById(cid, parent);
    };
    hooks.fuel = [] { return CarFuelMgr::Instance().GameFuel(); };
    hooks.durabilityRate = [](int lv) {
        CarCollectionMgr& collection = CarCollectionMgr::Instance();
        // No upgrade stars leaves the durability unchanged; a rate of 0.1 and 3 stars give 1.3, so
        // 200 becomes 260.
        return 1 + collection.UpgradeBuffRate() * static_cast<float>(collection.GerUpgradedStars(lv));
    };
    return hooks;
}

const CarCreatorHooks& NormalHooks() {
    return LazyPolicy<CarCreatorHooks, &MakeNormalHooks>();
}

}  // namespace

void RoadCarCreator::LoadPlayerCar() {
    const CarCreatorHooks& hooks = hooks_();
    std::optional<ParkUnit> unit = hooks.parkUnit(ConnectParkId);
    // An empty parking place is normal, so it ends quietly without a log entry.
    if (!unit || unit->CarId.empty()) return;
    const std::string cid = unit->CarId;
    // Looked up before the model is loaded, so a missing row leaves no object to remove.
    std::optional<LvBuff> buff = LvsBuffMgr::Instance().GetBuffByLv(unit->CarLv);
    if (!buff) {
        eng::Log::Error("road car \"" + cid + "\" left out: \"Data/LvsBuff\" has no row for level " +
                        std::to_string(unit->CarLv));
        return;
    }
    eng::GameObject* car = hooks.loadPlayCar(cid, transform());
    if (!car) return;  // the missing model was logged where it was looked for
    car->SetName(cid);
    auto* mover = car->GetComponent<GameMove::PlayerCarMove>();
    auto* info = car->GetComponent<CarInfo>();
    if (!mover) return LeaveOut(car, "its model has no PlayerCarMove");
    if (!info || !info->IsPlayer()) return LeaveOut(car, "its model has no player CarInfo");
    if (!info->Move) info->Move = mover;
    // Kept only after the checks, so DestroyCars does not meet a car that was left out.
    PlayerCar = car;
    mover->Init(transform()->position(), transform()->eulerAngles());
    mover->PlayerCarId = cid;
    mover->InitCarInfo(hooks.fuel(), buff->Durability * hooks.durabilityRate(unit->CarLv));
}

void RoadCarCreator::DestroyCars() {
    if (PlayerCar) eng::Destroy(PlayerCar.get());
}

void RoadCarCreatorManager::CreateCarsToPlay() {
    for (const auto& creator : CarCreators)
        if (creator) creator->Init();
}

void RoadCarCreatorManager::DestroyCars() {
    for (const auto& creator : CarCreators)
        if (creator) creator->DestroyCars();
}

// Hands over the function, not its result, so the hooks are fetched when a car is loaded.
PlayerCarCreator::PlayerCarCreator() : RoadCarCreator(&NormalHooks) {}

CARLOT_REGISTER_COMPONENT(PlayerCarCreator, .Field("ConnectParkId", &PlayerCarCreator::ConnectParkId))
CARLOT_REGISTER_COMPONENT(PlayerCarCreatorManager,
                          .Field("CarCreators", &PlayerCarCreatorManager::CarCreators))
