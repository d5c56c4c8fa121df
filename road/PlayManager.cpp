#include "road/PlayManager.h"

PlayManager* PlayManager::Instance() {
    return nullptr;
}

void PlayManager::RefleshPark() {}
