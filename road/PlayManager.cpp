#include "road/PlayManager.h"

#include "engine/data/ComponentRegistry.h"

namespace {
eng::Ref<PlayManager> gInstance;
}

PlayManager* PlayManager::Instance() {
    return gInstance.get();
}

void PlayManager::Awake() {
    gInstance = this;
}

void PlayManager::OnDestroy() {
    if (gInstance.get() == this) gInstance.reset();
}

void PlayManager::RefleshPark() {}

void PlayManager::ShowLvUpTip(int /*clv*/, const eng::Vector3& /*uiPos*/) {}

eng::Vector3 PlayManager::ExchangeParkCarUIPosition(const eng::Vector3& /*worldPos*/) {
    return eng::Vector3::zero();
}

std::optional<std::string> PlayManager::GetReleaseParkId() {
    return std::nullopt;
}

eng::Vector3 PlayManager::GetParkUIPosition(const std::string&, const eng::Vector3&) {
    return {};
}

void PlayManager::ShowParkingCarCoinTip(const ParkingCarCoinInfo&) {}

bool PlayManager::HasCarToMerge() {
    return false;
}

bool PlayManager::InAutoMerge() {
    return false;
}
void PlayManager::InitChallengePlay(int lv) {
    PlayingLv = lv;
}

CARLOT_REGISTER_COMPONENT(PlayManager)
