#include "core/UIEventManager.h"

UIEventManager* UIEventManager::Get(eng::GameObject* Go) {
    if (!Go) return nullptr;
    if (auto* relay = Go->GetComponent<UIEventManager>()) return relay;
    return Go->AddComponent<UIEventManager>();
}
