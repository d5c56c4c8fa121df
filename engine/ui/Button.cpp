/*
 * Passes a left click on to the button's listeners, checking at that moment that the button is
 * active and may be operated.
 */
#include "engine/ui/Button.h"

#include "engine/ui/CanvasGroup.h"

namespace eng {

bool Selectable::IsInteractable() const {
    return interactable_ && CanvasGroup::AllowsInteraction(gameObject());
}

void Button::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
}

}  // namespace eng
