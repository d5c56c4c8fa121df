#include "road/PlayManager.h"

PlayManager* PlayManager::Instance() {
    return nullptr;
}

void PlayManager::RefleshPark() {}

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
