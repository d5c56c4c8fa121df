#include "monster/MonsterPlayMgr.h"

#include "engine/data/ComponentRegistry.h"
#include "monster/MonsterParkInfo.h"

namespace {
eng::Ref<MonsterPlayMgr> gInstance;
}

MonsterPlayMgr* MonsterPlayMgr::Instance() {
    return gInstance.get();
}

void MonsterPlayMgr::Awake() {
    gInstance = this;
}

void MonsterPlayMgr::OnDestroy() {
    if (gInstance.get() == this) gInstance.reset();
}

bool MonsterPlayMgr::HasCarToMerge() const {
    return ParkMgr && ParkMgr->EnableMerge();
}

bool MonsterPlayMgr::InAutoMerge() const {
    return ParkMgr && ParkMgr->InAutoMerge();
}

void MonsterPlayMgr::AutoMergeListener() {
    if (ParkMgr) ParkMgr->AutoMergeListener();
}

void MonsterPlayMgr::RefleshPark() {
    if (!ParkMgr) return;
    ParkMgr->RefleshParks();
    ParkMgr->RefleshExtraParks();
}

std::optional<std::string> MonsterPlayMgr::GetReleaseParkId() const {
    return ParkMgr ? ParkMgr->GetReleaseParkId() : std::nullopt;
}

eng::Vector3 MonsterPlayMgr::GetParkUIPosition(const std::string& parkId, const eng::Vector3& offset) const {
    return ParkMgr ? ParkMgr->GetParkUIPosition(parkId, offset) : eng::Vector3::zero();
}

CARLOT_REGISTER_COMPONENT(MonsterPlayMgr, .Field("ParkMgr", &MonsterPlayMgr::ParkMgr))
