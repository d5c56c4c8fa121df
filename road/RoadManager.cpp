#include "road/RoadManager.h"

RoadManager* RoadManager::Instance() {
    return nullptr;
}

void RoadManager::Init(std::function<void()> completedAct) {
    if (completedAct) completedAct();
}
