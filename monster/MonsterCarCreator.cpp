/*
 * Points the road's car creator at the Monster park, driving models and fuel through one set of
 * hooks. The constructor passes the function MonsterHooks and not its result, so the set is built
 * when first asked for and shared by the creators.
 */
#include "monster/MonsterCarCreator.h"

#include "engine/data/ComponentRegistry.h"
#include "monster/MonsterCarFuelMgr.h"
#include "monster/MonsterCarsPrefabMgr.h"
#include "monster/MonsterMergeInfoMgr.h"
#include "park/LazyPolicy.h"

namespace {

CarCreatorHooks MakeMonsterHooks() {
    CarCreatorHooks hooks;
    hooks.parkUnit = [](const std::string& id) { return MonsterMergeInfoMgr::Instance().GetParkUnitInfo(id); };
    hooks.loadPlayCar = [](const std::string& cid, eng::Transform* parent) {
        return MonsterCarsPrefabMgr::Instance().LoadPlayCarById(cid, parent);
    };
    hooks.fuel = [] { return MonsterCarFuelMgr::Instance().GameFuel(); };
    // A factor of 1 at every level leaves the durability unchanged.
    hooks.durabilityRate = [](int) { return 1.0f; };
    return hooks;
}

const CarCreatorHooks& MonsterHooks() {
    return LazyPolicy<CarCreatorHooks, &MakeMonsterHooks>();
}

}  // namespace

MonsterCarCreator::MonsterCarCreator() : RoadCarCreator(&MonsterHooks) {}

CARLOT_REGISTER_COMPONENT(MonsterCarCreator, .Field("ConnectParkId", &MonsterCarCreator::ConnectParkId))
CARLOT_REGISTER_COMPONENT(MonsterCarCreatorManager,
                          .Field("CarCreators", &MonsterCarCreatorManager::CarCreators))
