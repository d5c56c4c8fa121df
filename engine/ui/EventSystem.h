#pragma once
// Turns the frame's pointer input into pointer events. Once a frame (input phase) it casts a ray
// for every pointer: into the UI first (the topmost graphic that takes rays), then into the 3D
// scene through the main camera; and it sends down, up, click, enter, exit and the drag events to
// the handlers (EventHandlers.h). A resting mouse is not cast again until it moves or what it may
// be over changes (see CastIsCurrent). Text typed this frame goes to the focused input field.
// Put one on an object in the first scene; the last one enabled is the current one.
#include <cstdint>
#include <map>
#include <vector>

#include "engine/ui/PointerEventData.h"

namespace eng {

class EventSystem : public Behaviour {
public:
    EventSystem();
    ~EventSystem() override;

    // The event system that handles input (the last one enabled), or nullptr.
    static EventSystem* current();
    // Creates one (kept across scene loads) when none is enabled; returns the current one.
    static EventSystem* Ensure();

    // Pixels a pressed pointer must move before a drag begins.
    int pixelDragThreshold() const { return pixelDragThreshold_; }
    void SetPixelDragThreshold(int pixels) { pixelDragThreshold_ = pixels < 0 ? 0 : pixels; }

    GameObject* currentSelectedGameObject() const { return selected_.get(); }
    void SetSelectedGameObject(GameObject* go) { selected_ = go; }

    // Whether the pointer is over a UI graphic that takes rays; -1 is the primary pointer
    // (the mouse, or touch 0 when the mouse acts as touch).
    bool IsPointerOverGameObject(int pointerId = -1) const;

    // Every hit under the pointer's position: UI graphics topmost first, then the scene object
    // the main camera's ray meets.
    std::vector<RaycastResult> RaycastAll(const PointerEventData& eventData) const;
    // The UI part and the scene part on their own.
    static std::vector<RaycastResult> RaycastUI(Vector2 screenPoint);
    static bool RaycastScene(Vector2 screenPoint, RaycastResult& result);
    // The first of RaycastAll's hits (the topmost graphic, else the scene object), cast no further.
    static bool RaycastFirst(Vector2 screenPoint, RaycastResult& result);

    // The frame's work; the UI frame hook calls it on the current event system, right after it
    // laid the canvases (canvasesLaid: the first cast need not lay them again).
    void Process(bool canvasesLaid = false);

    void OnEnable() override;
    void OnDisable() override;

private:
    template <typename Take>
    static void CastUI(Vector2 screenPoint, Take&& take, bool canvasesLaid = false);
    static bool CastFirst(Vector2 screenPoint, RaycastResult& result, bool canvasesLaid);
    void ProcessPointer(int pointerId, Vector2 position, bool pressed, bool released, bool isMouse);
    void Press(PointerEventData& data, GameObject* over);
    void Release(PointerEventData& data, GameObject* over, bool isMouse);
    void Drag(PointerEventData& data);
    void EnterAndExit(PointerEventData& data, GameObject* newEnter);
    void FocusFieldFor(GameObject* pressed);
    // What a pointer's last cast saw; while all of it holds, a cast would find the same hit.
    struct CastStamp {
        uint64_t structure = 0;
        uint64_t raycastTargets = 0;
        Ref<Camera> camera;
        Vector3 cameraPosition;
        Quaternion cameraRotation;
        uint64_t hitVersion = 0;
        bool hadHit = false;
        bool cameraMatters = true;  // false: the camera's place cannot change the hit
    };
    bool CastIsCurrent(const PointerEventData& data, const CastStamp& stamp) const;
    void Stamp(const PointerEventData& data, CastStamp& stamp) const;

    int pixelDragThreshold_ = 10;
    bool canvasesLaid_ = false;  // the canvases were laid and nothing ran since
    std::map<int, PointerEventData> pointers_;
    std::map<int, CastStamp> casts_;
    Ref<GameObject> selected_;
};

}  // namespace eng
