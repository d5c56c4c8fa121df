#include "core/UIEventManager.h"

#include "engine/data/ComponentRegistry.h"

UIEventManager* UIEventManager::Get(eng::GameObject* Go) {
    if (!Go) return nullptr;
    if (auto* relay = Go->GetComponent<UIEventManager>()) return relay;
    return Go->AddComponent<UIEventManager>();
}

// The handler gets a copy of itself to run, so a handler that assigns a new one (a button that
// rewires itself) does not pull its own code out from under it.
void UIEventManager::Raise(const VoidDelegate& handler) {
    if (!handler) return;
    VoidDelegate call = handler;
    call(gameObject());
}

void UIEventManager::OnPointerClick(eng::PointerEventData&) {
    Raise(OnClick);
}
void UIEventManager::OnPointerEnter(eng::PointerEventData&) {
    Raise(OnEnter);
}
void UIEventManager::OnPointerUp(eng::PointerEventData&) {
    Raise(OnUp);
}
void UIEventManager::OnPointerDown(eng::PointerEventData&) {
    Raise(OnDown);
}

CARLOT_REGISTER_COMPONENT(UIEventManager)
