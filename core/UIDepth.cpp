#include "core/UIDepth.h"

#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/media/MeshRenderer.h"
#include "engine/ui/Canvas.h"

void UIDepth::Awake() {
    if (!IsUI) {
        for (eng::Renderer* renderer : gameObject()->GetComponentsInChildren<eng::Renderer>(true))
            renderer->sortingOrder = Order;
        return;
    }
    eng::Canvas* canvas = GetComponent<eng::Canvas>();
    if (!canvas) {
        canvas = gameObject()->AddComponent<eng::Canvas>();
        gameObject()->AddComponent<eng::GraphicRaycaster>();
    }
    // A nested canvas only keeps an order of its own when it sorts on its own.
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(Order);
}

CARLOT_REGISTER_COMPONENT(UIDepth, .Field("Order", &UIDepth::Order).Field("IsUI", &UIDepth::IsUI))
