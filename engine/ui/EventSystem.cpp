#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <utility>

#include "engine/core/Player.h"
#include "engine/core/SceneRaycast.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Input.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UiFrame.h"

namespace eng {
namespace {
// Enabled event systems, oldest first; the last is the current one.
std::vector<EventSystem*>& Enabled() {
    static std::vector<EventSystem*> list;
    return list;
}

bool Sendable(const Component* c) {
    auto* b = dynamic_cast<const Behaviour*>(c);
    return !b || b->isActiveAndEnabled();
}

template <class H>
bool Handles(const GameObject* go) {
    if (!go || !go->activeInHierarchy()) return false;
    for (const auto& c : go->components())
        if (dynamic_cast<H*>(c.get()) && Sendable(c.get())) return true;
    return false;
}

// Calls every enabled handler of kind H on the object; true when there was one. Handlers may
// deactivate or destroy objects; each is checked again just before its call.
template <class H, class F>
bool Execute(GameObject* go, F&& call) {
    if (!go || !go->activeInHierarchy()) return false;
    std::vector<Ref<Component>> targets;
    for (const auto& c : go->components())
        if (dynamic_cast<H*>(c.get()) && Sendable(c.get())) targets.emplace_back(c.get());
    for (const Ref<Component>& r : targets) {
        Component* c = r.get();
        if (!c || !Sendable(c)) continue;
        call(*dynamic_cast<H*>(c));
    }
    return !targets.empty();
}

// The first object from go up its hierarchy that handles H.
template <class H>
GameObject* GetEventHandler(GameObject* go) {
    for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent())
        if (Handles<H>(t->gameObject())) return t->gameObject();
    return nullptr;
}

// Sends to the first object up the hierarchy that handles H; returns it.
template <class H, class F>
GameObject* ExecuteHierarchy(GameObject* go, F&& call) {
    GameObject* handler = GetEventHandler<H>(go);
    return Execute<H>(handler, call) ? handler : nullptr;
}

GameObject* CommonRoot(GameObject* a, GameObject* b) {
    if (!a || !b) return nullptr;
    for (Transform* ta = a->transform(); ta; ta = ta->parent())
        for (Transform* tb = b->transform(); tb; tb = tb->parent())
            if (ta == tb) return ta->gameObject();
    return nullptr;
}

std::vector<Ref<GameObject>> ChainBelow(GameObject* from, GameObject* stop) {
    std::vector<Ref<GameObject>> chain;
    for (Transform* t = from ? from->transform() : nullptr; t && t->gameObject() != stop; t = t->parent())
        chain.emplace_back(t->gameObject());
    return chain;
}
}  // namespace

namespace uiframe {
namespace {
bool& Hooked() {
    static bool hooked = false;
    return hooked;
}
bool InstallReset() {
    Player::OnReset([] { Hooked() = false; });
    return true;
}
}  // namespace

void EnsureHooked() {
    static bool resetInstalled = InstallReset();
    (void)resetInstalled;
    if (Hooked()) return;
    Hooked() = true;
    Input::EnsureHooked();
    Player::Get().AddHook(FramePhase::Input, [] {
        Canvas::ForceUpdateCanvases();
        if (EventSystem* es = EventSystem::current()) es->Process(/*canvasesLaid=*/true);
    });
}
}  // namespace uiframe

EventSystem::EventSystem() = default;

EventSystem::~EventSystem() {
    std::erase(Enabled(), this);
}

EventSystem* EventSystem::current() {
    return Enabled().empty() ? nullptr : Enabled().back();
}

EventSystem* EventSystem::Ensure() {
    if (EventSystem* es = current()) return es;
    GameObject* go = GameObject::Create("EventSystem");
    DontDestroyOnLoad(go);
    return go->AddComponent<EventSystem>();
}

void EventSystem::OnEnable() {
    std::erase(Enabled(), this);
    Enabled().push_back(this);
    uiframe::EnsureHooked();
}

void EventSystem::OnDisable() {
    std::erase(Enabled(), this);
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    if (pointerId == -1 && Input::mouseActsAsTouch()) pointerId = 0;
    auto it = pointers_.find(pointerId);
    if (it == pointers_.end()) return false;
    const RaycastResult& r = it->second.pointerCurrentRaycast;
    return r.isUI && r.gameObject && r.gameObject->activeInHierarchy();
}

// Walks the graphics topmost first and hands each hit to `take`, until it says it has enough.
template <typename Take>
void EventSystem::CastUI(Vector2 sp, Take&& take, bool canvasesLaid) {
    if (!canvasesLaid) Canvas::ForceUpdateCanvases();
    std::vector<Canvas::DrawItem> items = Canvas::DrawOrder();
    for (size_t i = items.size(); i-- > 0;) {
        Graphic* g = items[i].graphic;
        Canvas* sorting = items[i].sortingCanvas;
        if (!g->raycastTarget()) continue;
        if (auto* gr = sorting->GetComponent<GraphicRaycaster>(); gr && !gr->enabled()) continue;
        Camera* cam = sorting->eventCamera();
        if (!g->Raycast(sp, cam)) continue;
        RaycastResult r;
        Vector3 world;
        RectTransformUtility::ScreenPointToWorldPointInRectangle(g->rectTransform(), sp, cam, world);
        if (cam) {
            r.distance = Vector3::Dot(world - cam->transform()->position(), cam->transform()->forward());
            if (r.distance < 0) continue;
        }
        r.gameObject = g->gameObject();
        r.eventCamera = cam;
        r.isUI = true;
        r.screenPosition = sp;
        r.worldPosition = world;
        r.depth = static_cast<int>(i);
        r.sortingOrder = sorting->sortingOrder();
        if (!take(std::move(r))) return;
    }
}

std::vector<RaycastResult> EventSystem::RaycastUI(Vector2 sp) {
    std::vector<RaycastResult> out;
    CastUI(sp, [&](RaycastResult&& r) {
        out.push_back(std::move(r));
        return true;
    });
    return out;
}

bool EventSystem::RaycastScene(Vector2 sp, RaycastResult& result) {
    Camera* cam = Camera::main();
    if (!cam) return false;
    Ray ray = cam->ScreenPointToRay({sp.x, sp.y, 0.0f});
    SceneRayHit hit;
    float reach = cam->farClipPlane() - cam->nearClipPlane();
    // Objects on the ignore-raycast layer (2) never take the pointer.
    if (!SceneRaycast::Cast(ray, reach, cam->cullingMask() & ~(1 << 2), hit) || !hit.object) return false;
    result = RaycastResult{};
    result.gameObject = hit.object;
    result.eventCamera = cam;
    result.distance = hit.distance;
    result.screenPosition = sp;
    result.worldPosition = hit.point;
    return true;
}

std::vector<RaycastResult> EventSystem::RaycastAll(const PointerEventData& eventData) const {
    std::vector<RaycastResult> hits = RaycastUI(eventData.position);
    RaycastResult scene;
    if (RaycastScene(eventData.position, scene)) hits.push_back(scene);
    return hits;
}

bool EventSystem::RaycastFirst(Vector2 sp, RaycastResult& result) {
    return CastFirst(sp, result, false);
}

bool EventSystem::CastFirst(Vector2 sp, RaycastResult& result, bool canvasesLaid) {
    bool hit = false;
    CastUI(
        sp,
        [&](RaycastResult&& r) {
            result = std::move(r);
            hit = true;
            return false;
        },
        canvasesLaid);
    return hit || RaycastScene(sp, result);
}

void EventSystem::Process(bool canvasesLaid) {
    Ref<EventSystem> self(this);
    // The canvases stay as laid until the first pointer's handlers run.
    canvasesLaid_ = canvasesLaid;
    if (!Input::mouseActsAsTouch() && Input::mousePresent()) {
        Vector3 m = Input::mousePosition();
        ProcessPointer(-1, {m.x, m.y}, Input::GetMouseButtonDown(0), Input::GetMouseButtonUp(0), true);
    }
    for (int i = 0; i < Input::touchCount() && self; ++i) {
        Touch t = Input::GetTouch(i);
        bool released = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
        ProcessPointer(t.fingerId, t.position, t.phase == TouchPhase::Began, released, false);
    }
    if (!self) return;
    if (InputField* field = InputField::focused(); field && !Input::inputString().empty())
        field->ProcessTyped(Input::inputString());
}

void EventSystem::ProcessPointer(int pointerId, Vector2 position, bool pressed, bool released, bool isMouse) {
    auto [it, fresh] = pointers_.try_emplace(pointerId);
    PointerEventData& d = it->second;
    if (fresh) {
        d.pointerId = pointerId;
        d.position = position;
    }
    d.delta = position - d.position;
    d.position = position;
    d.button = PointerEventData::InputButton::Left;
    // Casting is most of the pointer's frame; a mouse resting with no button held over a scene
    // that did not change under it would find the same hit, so it keeps the last one. A held
    // pointer (a finger, a pressed button) is cast every frame: a drag's drop target may slide in
    // under a still finger.
    CastStamp& stamp = casts_[pointerId];
    bool resting = isMouse && !fresh && !pressed && !released && !d.IsPointerMoving() &&
                   !Input::GetMouseButton(0) && CastIsCurrent(d, stamp);
    if (!resting) {
        // Only the topmost hit is the pointer's: the graphics under it and the scene behind are
        // not cast at all.
        RaycastResult first;
        bool laid = std::exchange(canvasesLaid_, false);
        d.pointerCurrentRaycast = CastFirst(d.position, first, laid) ? std::move(first) : RaycastResult{};
        Stamp(d, stamp);
    }
    canvasesLaid_ = false;
    Ref<GameObject> over = d.pointerCurrentRaycast.gameObject;

    if (pressed) Press(d, over.get());
    if (released) {
        Release(d, over.get(), isMouse);
        if (!isMouse) return;
    }
    EnterAndExit(d, over.get());
    Drag(d);
}

// The hit stays right while no object came, went, turned on or off or was reparented, nothing
// started or stopped taking rays, the object hit did not move (nor went away) and, unless the hit
// is a graphic no camera move can shift, the camera did not move. Something sliding in under a
// resting mouse (a tween moving a panel over it) is seen at the mouse's next move: hovering changes
// nothing the player sees in this game.
bool EventSystem::CastIsCurrent(const PointerEventData& d, const CastStamp& stamp) const {
    if (stamp.structure != GameObject::structureVersion()) return false;
    if (stamp.raycastTargets != Graphic::raycastTargetsVersion()) return false;
    GameObject* hit = d.pointerCurrentRaycast.gameObject.get();
    if (stamp.hadHit != (hit != nullptr)) return false;
    if (hit && hit->transform()->version() != stamp.hitVersion) return false;
    if (!stamp.cameraMatters) return true;
    Camera* cam = Camera::main();
    if (cam != stamp.camera.get()) return false;
    // The values, not the transform's version: the park camera writes its place every frame.
    return !cam || (cam->transform()->position() == stamp.cameraPosition &&
                    cam->transform()->rotation() == stamp.cameraRotation);
}

void EventSystem::Stamp(const PointerEventData& d, CastStamp& stamp) const {
    stamp.structure = GameObject::structureVersion();
    stamp.raycastTargets = Graphic::raycastTargetsVersion();
    Camera* cam = Camera::main();
    stamp.camera = cam;
    if (cam) {
        stamp.cameraPosition = cam->transform()->position();
        stamp.cameraRotation = cam->transform()->rotation();
    }
    GameObject* hit = d.pointerCurrentRaycast.gameObject.get();
    stamp.hadHit = hit != nullptr;
    stamp.hitVersion = hit ? hit->transform()->version() : 0;
    // A graphic on an overlay or camera-facing canvas is hit first whatever the scene camera does
    // behind it (a camera-facing canvas moved with its camera moves the hit). The set of canvases
    // and their kinds only change with the structure version.
    stamp.cameraMatters = !hit || !d.pointerCurrentRaycast.isUI || Canvas::AnyWorldSpaceCanvas();
}

void EventSystem::FocusFieldFor(GameObject* pressed) {
    InputField* field = pressed ? pressed->GetComponentInParent<InputField>() : nullptr;
    if (InputField* focused = InputField::focused(); focused && focused != field)
        focused->DeactivateInputField();
    Selectable* selectable = pressed ? pressed->GetComponentInParent<Selectable>() : nullptr;
    selected_ = selectable ? selectable->gameObject() : nullptr;
}

void EventSystem::Press(PointerEventData& d, GameObject* overRaw) {
    Ref<GameObject> over(overRaw);
    d.eligibleForClick = true;
    d.delta = {};
    d.dragging = false;
    d.useDragThreshold = true;
    d.pressPosition = d.position;
    d.pointerPressRaycast = d.pointerCurrentRaycast;
    d.pressEventCamera = d.pointerCurrentRaycast.eventCamera;
    FocusFieldFor(over.get());
    if (d.pointerEnter.get() != over.get()) EnterAndExit(d, over.get());

    GameObject* pressed = ExecuteHierarchy<IPointerDownHandler>(
        over.get(), [&](IPointerDownHandler& h) { h.OnPointerDown(d); });
    if (!pressed) pressed = GetEventHandler<IPointerClickHandler>(over.get());
    float now = Time::unscaledTime();
    if (pressed && pressed == d.lastPress.get() && now - d.clickTime < 0.3f)
        ++d.clickCount;
    else
        d.clickCount = 1;
    d.clickTime = now;
    d.pointerPress = pressed;
    d.rawPointerPress = over;
    d.pointerDrag = GetEventHandler<IDragHandler>(over.get());
    Execute<IInitializePotentialDragHandler>(
        d.pointerDrag.get(), [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(d); });
}

void EventSystem::Release(PointerEventData& d, GameObject* overRaw, bool isMouse) {
    Ref<GameObject> over(overRaw);
    Execute<IPointerUpHandler>(d.pointerPress.get(), [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
    GameObject* clickHandler = GetEventHandler<IPointerClickHandler>(over.get());
    GameObject* press = d.pointerPress.get();
    if (press && press == clickHandler && d.eligibleForClick)
        Execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
    d.eligibleForClick = false;
    d.lastPress = d.pointerPress;
    d.pointerPress = nullptr;
    d.rawPointerPress = nullptr;
    if (d.pointerDrag && d.dragging)
        Execute<IEndDragHandler>(d.pointerDrag.get(), [&](IEndDragHandler& h) { h.OnEndDrag(d); });
    d.dragging = false;
    d.pointerDrag = nullptr;
    if (isMouse) return;
    // A lifted finger is over nothing any more.
    EnterAndExit(d, nullptr);
    d.pointerCurrentRaycast = RaycastResult{};
}

void EventSystem::Drag(PointerEventData& d) {
    if (!d.IsPointerMoving() || !d.pointerDrag) return;
    if (!d.dragging) {
        float threshold = static_cast<float>(pixelDragThreshold_);
        bool far = (d.pressPosition - d.position).sqrMagnitude() >= threshold * threshold;
        if (d.useDragThreshold && !far) return;
        Execute<IBeginDragHandler>(d.pointerDrag.get(), [&](IBeginDragHandler& h) { h.OnBeginDrag(d); });
        d.dragging = true;
    }
    // Once dragging, the press no longer counts as a tap on what was pressed.
    if (d.pointerPress.get() != d.pointerDrag.get()) {
        Execute<IPointerUpHandler>(d.pointerPress.get(), [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
        d.eligibleForClick = false;
        d.pointerPress = nullptr;
        d.rawPointerPress = nullptr;
    }
    Execute<IDragHandler>(d.pointerDrag.get(), [&](IDragHandler& h) { h.OnDrag(d); });
}

void EventSystem::EnterAndExit(PointerEventData& d, GameObject* newEnterRaw) {
    Ref<GameObject> newEnter(newEnterRaw);
    auto exit = [&](GameObject* go) {
        Execute<IPointerExitHandler>(go, [&](IPointerExitHandler& h) { h.OnPointerExit(d); });
    };
    auto enter = [&](GameObject* go) {
        Execute<IPointerEnterHandler>(go, [&](IPointerEnterHandler& h) { h.OnPointerEnter(d); });
    };
    if (!newEnter || !d.pointerEnter) {
        std::vector<Ref<GameObject>> left = std::move(d.hovered);
        d.hovered.clear();
        for (const Ref<GameObject>& h : left)
            exit(h.get());
        if (!newEnter) {
            d.pointerEnter = nullptr;
            return;
        }
    }
    if (d.pointerEnter.get() == newEnter.get()) return;
    GameObject* common = CommonRoot(d.pointerEnter.get(), newEnter.get());
    for (const Ref<GameObject>& go : ChainBelow(d.pointerEnter.get(), common)) {
        std::erase(d.hovered, go);
        exit(go.get());
    }
    d.pointerEnter = newEnter;
    d.enterEventCamera = d.pointerCurrentRaycast.eventCamera;
    for (const Ref<GameObject>& go : ChainBelow(newEnter.get(), common)) {
        d.hovered.push_back(go);
        enter(go.get());
    }
}

}  // namespace eng
