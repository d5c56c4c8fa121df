#include "monetisation/AppOpenManager.h"

#include "engine/core/Singleton.h"

AppOpenManager& AppOpenManager::Instance() {
    return eng::Lazy<AppOpenManager>::Get();
}

void AppOpenManager::ShowAdIfReady() {}
