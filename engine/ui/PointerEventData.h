#pragma once
// What a pointer (the mouse or one finger) is doing, as handed to the handlers: where it is, what
// it pressed, what it drags, and what the ray under it hit.
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace eng {

// One hit of a pointer ray: a UI graphic or a 3D scene object.
struct RaycastResult {
    Ref<GameObject> gameObject;
    // The camera the ray came through: nullptr for an overlay canvas.
    Ref<Camera> eventCamera;
    bool isUI = false;
    float distance = 0;
    Vector2 screenPosition;
    Vector3 worldPosition;
    // Place in the UI's draw order (higher is nearer the top) and the canvas's sorting order.
    int depth = 0;
    int sortingOrder = 0;
    bool isValid() const { return gameObject.get() != nullptr; }
};

class PointerEventData {
public:
    enum class InputButton { Left = 0, Right = 1, Middle = 2 };

    // -1 for the mouse, otherwise the finger id.
    int pointerId = -1;
    InputButton button = InputButton::Left;
    Vector2 position;
    // Movement since the last frame.
    Vector2 delta;
    Vector2 pressPosition;
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    // The object that took the press (the handler found up from the object under the pointer).
    Ref<GameObject> pointerPress;
    Ref<GameObject> rawPointerPress;
    Ref<GameObject> lastPress;
    Ref<GameObject> pointerDrag;
    Ref<GameObject> pointerEnter;
    Ref<Camera> pressEventCamera;
    Ref<Camera> enterEventCamera;
    bool eligibleForClick = false;
    bool dragging = false;
    // A handler of the potential drag may clear it to start dragging at the first move.
    bool useDragThreshold = true;
    int clickCount = 0;
    float clickTime = 0;
    // Objects the pointer is over, from the one hit up to the top of its hierarchy.
    std::vector<Ref<GameObject>> hovered;

    bool IsPointerMoving() const { return delta.sqrMagnitude() > 0.0f; }
};

}  // namespace eng
