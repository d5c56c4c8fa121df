#include "road/PlayManager.h"

PlayManager* PlayManager::Instance() {
    return nullptr;
}

void PlayManager::RefleshPark() {}

void PlayManager::ShowLvUpTip(int /*clv*/, const eng::Vector3& /*uiPos*/) {}

eng::Vector3 PlayManager::ExchangeParkCarUIPosition(const eng::Vector3& /*worldPos*/) {
    return eng::Vector3::zero();
}
