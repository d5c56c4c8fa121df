/*
 * Shares one stream of pointer events between a lifted park slot and the camera pan. CarDragged
 * decides which of the two gets a drag: it needs both a slot in DragTrf, set from outside, and a
 * press recorded by OnPointerDown. Release and disabling clear both, so the next drag goes to the
 * camera unless a slot is lifted again. The receiver registers itself in Awake for Instance.
 */
#include "park/ParkCarDrag.h"

#include "core/GameMode.h"
#include "engine/core/Camera.h"
#include "engine/core/Transform.h"
#include "engine/data/ComponentRegistry.h"
#include "park/CameraDrag.h"
#include "park/UIGuide.h"
#include "passmode/PMCamera.h"
#include "road/StartQTE.h"

namespace {
eng::Ref<ParkCarDrag>& Current() {
    static eng::Ref<ParkCarDrag> current;
    return current;
}

// The scene's park pan: the registry of the normal and Monster scenes, else the Pass camera.
::CameraDrag* ScenePan() {
    if (GameMode::IsNormal() || GameMode::IsMonster()) {
        PlayEventHelper* helper = PlayEventHelper::Instance();
        return helper ? helper->GetCameraDrag() : nullptr;
    }
    PMCamera* camera = PMCamera::Instance();
    return camera ? camera->DragHandle() : nullptr;
}
}  // namespace

ParkCarDrag* ParkCarDrag::Instance() {
    return Current().get();
}

bool ParkCarDrag::Enable() const {
    return gameObject()->activeInHierarchy();
}

void ParkCarDrag::Awake() {
    Current() = this;
}

void ParkCarDrag::OnEnable() {
    if (!CameraDrag) CameraDrag = ScenePan();
}

// Drops a press that disabling cuts short, so no slot is still held when the object comes back.
void ParkCarDrag::OnDisable() {
    PlayerPointDown = false;
    DragTrf.reset();
}

void ParkCarDrag::OnDestroy() {
    // The check keeps a newer receiver registered when its Awake ran before this one is destroyed.
    if (Current().get() == this) Current().reset();
}

bool ParkCarDrag::CarDragged() const {
    return DragTrf && PlayerPointDown;
}

void ParkCarDrag::OnPointerDown(eng::PointerEventData&) {
    PlayerPointDown = true;
}

void ParkCarDrag::OnPointerUp(eng::PointerEventData&) {
    PlayerPointDown = false;
    DragTrf.reset();
}

void ParkCarDrag::OnBeginDrag(eng::PointerEventData& eventData) {
    if (CarDragged() || UIGuide::InGuide || !CameraDrag) return;
    CameraDrag->OnBeginDrag(eventData.position);
}

void ParkCarDrag::OnDrag(eng::PointerEventData& eventData) {
    if (CarDragged()) {
        MoveDraggedSlot(eventData.position);
        return;
    }
    if (UIGuide::InGuide || !CameraDrag) return;
    CameraDrag->OnDrag(eventData.position);
}

void ParkCarDrag::OnEndDrag(eng::PointerEventData&) {
    if (!CarDragged()) {
        // The old tutorial keeps the camera still; its drag end is ignored unless a car is lifted.
        if (UIGuide::InGuide && !DragTrf) return;
        if (!UIGuide::InGuide && CameraDrag) CameraDrag->OnEndDrag();
    }
    DragTrf.reset();
}

// Unprojects the finger at the slot's own camera depth, so the slot stays under it at its present
// distance. World y is put back from the old position, so a drag slides the slot over the ground
// without raising it.
void ParkCarDrag::MoveDraggedSlot(const eng::Vector2& screenPosition) {
    eng::Camera* camera = eng::Camera::main();
    if (!camera) return;
    eng::Transform* slot = DragTrf.get();
    eng::Vector3 at = slot->position();
    float depth = camera->WorldToScreenPoint(at).z;
    eng::Vector3 under = camera->ScreenToWorldPoint({screenPosition.x, screenPosition.y, depth});
    slot->SetPosition({under.x, at.y, under.z});
}

CARLOT_REGISTER_COMPONENT(ParkCarDrag, .Field("CameraDrag", &ParkCarDrag::CameraDrag))
