#pragma once
// Selectable is what the player can operate (buttons, input fields): it can be made
// non-interactable, directly or by a canvas group above it. Button calls its click listeners on a
// left click while it is active and interactable.
#include "engine/ui/EventHandlers.h"
#include "engine/ui/UIEvent.h"

namespace eng {

class Selectable : public Behaviour {
public:
    bool interactable() const { return interactable_; }
    void SetInteractable(bool value) { interactable_ = value; }
    // Interactable itself and allowed by every canvas group above.
    bool IsInteractable() const;

private:
    bool interactable_ = true;
};

class Button : public Selectable, public IPointerClickHandler {
public:
    UIEvent<> onClick;

    void OnPointerClick(PointerEventData& eventData) override;
};

}  // namespace eng
