#pragma once
// The click relay every button of the game is wired through: it passes a click, a press, a release
// or the pointer coming over its object to the one handler set for that event.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/EventHandlers.h"

using VoidDelegate = std::function<void(eng::GameObject* Go)>;
using DragDelegate = std::function<void(eng::GameObject* Go, eng::PointerEventData& eventData)>;

class UIEventManager : public eng::Behaviour,
                       public eng::IPointerClickHandler,
                       public eng::IPointerEnterHandler,
                       public eng::IPointerUpHandler,
                       public eng::IPointerDownHandler {
public:
    // One handler each; assigning a new one replaces the old.
    VoidDelegate OnClick;
    VoidDelegate OnEnter;
    VoidDelegate OnUp;
    VoidDelegate OnDown;
    // Kept for layouts that set it; no pointer event raises it.
    DragDelegate OnDrags;

    // The relay of Go, added when Go has none.
    static UIEventManager* Get(eng::GameObject* Go);

    void OnPointerClick(eng::PointerEventData& eventData) override;
    void OnPointerEnter(eng::PointerEventData& eventData) override;
    void OnPointerUp(eng::PointerEventData& eventData) override;
    void OnPointerDown(eng::PointerEventData& eventData) override;

private:
    void Raise(const VoidDelegate& handler);
};
