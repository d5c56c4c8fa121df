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

void PlayManager::InitChallengePlay(int lv) {
    PlayingLv = lv;
}

CARLOT_REGISTER_COMPONENT(PlayManager)
