#pragma once
// The park's screen-wide drag receiver: it takes every press, drag and release on the park, either
// on its own wide trigger under the board or handed on by the slot whose trigger was pressed. While
// a slot is lifted (DragTrf) a drag moves that slot under the finger; otherwise a drag pans the
// park camera. One per scene; the boards of the three modes share it.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/EventHandlers.h"

class CameraDrag;

class ParkCarDrag : public eng::Behaviour,
                    public eng::IPointerDownHandler,
                    public eng::IPointerUpHandler,
                    public eng::IBeginDragHandler,
                    public eng::IDragHandler,
                    public eng::IEndDragHandler {
public:
    // The receiver of the loaded scene, or null.
    static ParkCarDrag* Instance();

    // The lifted slot's transform, or none.
    eng::Ref<eng::Transform> DragTrf;
    bool PlayerPointDown = false;
    // The park camera's pan; a scene value, else taken from the scene when enabled.
    eng::Ref<::CameraDrag> CameraDrag;

    // Its object is active in the hierarchy.
    bool Enable() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void OnPointerDown(eng::PointerEventData& eventData) override;
    void OnPointerUp(eng::PointerEventData& eventData) override;
    void OnBeginDrag(eng::PointerEventData& eventData) override;
    void OnDrag(eng::PointerEventData& eventData) override;
    void OnEndDrag(eng::PointerEventData& eventData) override;

private:
    bool CarDragged() const;
    void MoveDraggedSlot(const eng::Vector2& screenPosition);
};
