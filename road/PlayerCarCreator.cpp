#include "road/PlayerCarCreator.h"

#include "core/CarsPrefabMgr.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/ComponentRegistry.h"
#include "park/CarCollectionMgr.h"
#include "park/CarFuelMgr.h"
#include "park/LvsBuffMgr.h"
#include "park/MergeInfoMgr.h"
#include "road/CarInfo.h"
#include "road/PlayerCarMove.h"
#include "road/PlayerCarsManager.h"

namespace {

// A model that cannot drive is taken off the road at once, so it never counts as a moving car.
void LeaveOut(eng::GameObject* car, const std::string& why) {
    eng::Log::Error("road car \"" + car->name() + "\" left out: " + why);
    if (CarInfo* info = car->GetComponent<CarInfo>()) PlayerCarsManager::Instance().Remove(info);
    eng::DestroyImmediate(car);
}

}  // namespace

void PlayerCarCreator::LoadPlayerCar() {
    std::optional<ParkUnit> unit = MergeInfoMgr::Instance().GetParkUnitInfo(ConnectParkId);
    if (!unit || unit->CarId.empty()) return;
    const std::string cid = unit->CarId;
    std::optional<LvBuff> buff = LvsBuffMgr::Instance().GetBuffByLv(unit->CarLv);
    if (!buff) {
        eng::Log::Error("road car \"" + cid + "\" left out: \"Data/LvsBuff\" has no row for level " +
                        std::to_string(unit->CarLv));
        return;
    }
    eng::GameObject* car = CarsPrefabMgr::Instance().LoadPlayCarById(cid, transform());
    if (!car) return;  // the missing model was logged where it was looked for
    car->SetName(cid);
    auto* mover = car->GetComponent<GameMove::PlayerCarMove>();
    auto* info = car->GetComponent<CarInfo>();
    if (!mover) return LeaveOut(car, "its model has no PlayerCarMove");
    if (!info || !info->IsPlayer()) return LeaveOut(car, "its model has no player CarInfo");
    if (!info->Move) info->Move = mover;
    PlayerCar = car;
    mover->Init(transform()->position(), transform()->eulerAngles());
    mover->PlayerCarId = cid;
    CarCollectionMgr& collection = CarCollectionMgr::Instance();
    float durability =
        buff->Durability *
        (1 + collection.UpgradeBuffRate() * static_cast<float>(collection.GerUpgradedStars(unit->CarLv)));
    mover->InitCarInfo(CarFuelMgr::Instance().GameFuel(), durability);
}

void PlayerCarCreator::DestroyCars() {
    if (PlayerCar) eng::Destroy(PlayerCar.get());
}

void PlayerCarCreatorManager::CreateCarsToPlay() {
    for (const auto& creator : CarCreators)
        if (creator) creator->Init();
}

void PlayerCarCreatorManager::DestroyCars() {
    for (const auto& creator : CarCreators)
        if (creator) creator->DestroyCars();
}

CARLOT_REGISTER_COMPONENT(PlayerCarCreator, .Field("ConnectParkId", &PlayerCarCreator::ConnectParkId))
CARLOT_REGISTER_COMPONENT(PlayerCarCreatorManager,
                          .Field("CarCreators", &PlayerCarCreatorManager::CarCreators))
