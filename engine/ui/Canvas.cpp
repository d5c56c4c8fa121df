/*
 * Lays out root canvases on the screen or before a camera and works out the order in which UI
 * graphics are drawn. Canvases enter a shared registry when constructed and leave it when
 * destroyed; DriveRoot sizes and places a root's rectangle, and DrawOrder walks the active roots
 * into groups, sorts these and lists their graphics from back to front. The cached root flag and
 * the cached walk each hold for one GameObject::structureVersion, so a change that affects them
 * must call StructureChanged. Nested canvases take camera and scale from their root.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFrame.h"

namespace eng {
namespace {
// Every canvas alive, in creation order; a canvas leaves it when freed (Reset included).
std::vector<Canvas*>& Registry() {
    // A local static is built at first use, so the list exists before the first canvas adds
    // itself.
    static std::vector<Canvas*> canvases;
    return canvases;
}

// DriveRoot compares with this tolerance so that rounding noise does not cause a transform write
// each time.
bool Near(const Vector3& a, const Vector3& b) {
    return Vector3::Approx(a, b, 1e-5f);
}

// Graphics that are sorted as one block. canvas gives the sorting order, root gives the mode,
// camera and plane distance, and seq, the order of discovery, settles ties.
struct Group {
    Canvas* canvas;
    Canvas* root;
    size_t seq;
    std::vector<Graphic*> items;
};

// Collects graphics depth first, a parent before its children, so children draw on top. An
// inactive object ends its whole branch. Groups are passed by index because push_back may move
// them in memory.
void Walk(Transform* t, size_t g, std::vector<Group>& groups) {
    GameObject* go = t->gameObject();
    if (!go->activeSelf()) return;
    // One look at each component: the object's own graphics are held back until its canvas (if
    // any) said whether they show and in which group.
    Canvas* canvas = nullptr;
    size_t firstOwn = groups[g].items.size();
    for (const auto& c : go->components()) {
        Component* comp = c.get();
        if (auto* graphic = dynamic_cast<Graphic*>(comp)) {
            if (graphic->enabled()) groups[g].items.push_back(graphic);
        } else if (!canvas) {
            canvas = dynamic_cast<Canvas*>(comp);
        }
    }
    // The group's own canvas is met again on the object where the walk began; it must not open a
    // second group.
    if (canvas && canvas != groups[g].canvas) {
        if (!canvas->enabled()) {  // a disabled canvas hides all it holds
            groups[g].items.resize(firstOwn);
            return;
        }
        // Only an overriding canvas gets a group, and the graphics on its own object move there
        // with it. g is a local copy, so siblings of this object stay in the outer group.
        if (canvas->overrideSorting()) {
            std::vector<Graphic*> own(groups[g].items.begin() + static_cast<std::ptrdiff_t>(firstOwn),
                                      groups[g].items.end());
            groups[g].items.resize(firstOwn);
            groups.push_back({canvas, groups[g].root, groups.size(), std::move(own)});
            g = groups.size() - 1;
        }
    }
    for (Transform* child : t->children())
        Walk(child, g, groups);
}

// Overlays draw over everything seen through cameras.
bool IsOverlay(const Canvas* root) {
    // A camera canvas without a camera counts as an overlay, matching DriveRoot, which then places
    // it in screen coordinates.
    return root->renderMode() == RenderMode::ScreenSpaceOverlay ||
           (root->renderMode() == RenderMode::ScreenSpaceCamera && !root->worldCamera());
}

// Sorts back to front: camera canvases before overlays, then lower camera depth, then lower
// sorting order, so order 2 is drawn before order 5 and ends up beneath it.
bool DrawsBefore(const Group& a, const Group& b) {
    bool ao = IsOverlay(a.root), bo = IsOverlay(b.root);
    if (ao != bo) return !ao;
    if (!ao) {
        const Camera* ca = a.root->eventCamera();
        const Camera* cb = b.root->eventCamera();
        float da = ca ? ca->depth() : 0.0f, db = cb ? cb->depth() : 0.0f;
        if (da != db) return da < db;
    }
    if (a.canvas->sortingOrder() != b.canvas->sortingOrder())
        return a.canvas->sortingOrder() < b.canvas->sortingOrder();
    // The farther plane is drawn first: distance 100 goes before 10. Overlays skip this, as they
    // do not use the distance.
    if (!ao && a.root->planeDistance() != b.root->planeDistance())
        return a.root->planeDistance() > b.root->planeDistance();
    return a.seq < b.seq;
}
}  // namespace

Canvas::Canvas() {
    GameObject::StructureChanged();
    Registry().push_back(this);
}

Canvas::~Canvas() {
    GameObject::StructureChanged();
    auto& r = Registry();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

void Canvas::SetRenderMode(RenderMode mode) {
    if (renderMode_ != mode) GameObject::StructureChanged();  // what pointer casts depend on changed
    renderMode_ = mode;
    DriveRoot();
}

void Canvas::SetWorldCamera(Camera* camera) {
    worldCamera_ = camera;
    DriveRoot();
}

void Canvas::SetOverrideSorting(bool value) {
    if (overrideSorting_ == value) return;
    overrideSorting_ = value;
    GameObject::StructureChanged();  // the canvas starts or stops sorting on its own
}

void Canvas::SetPlaneDistance(float d) {
    if (!std::isfinite(d) || d <= 0) return;
    planeDistance_ = d;
    DriveRoot();
}

void Canvas::SetReferenceResolution(Vector2 r) {
    // The comparison is negated so that NaN is refused too. scaleFactor divides by x, so a zero
    // must not get in.
    if (!(r.x > 0 && r.y > 0) || !std::isfinite(r.x) || !std::isfinite(r.y)) {
        Log::Warning("ignored a canvas reference resolution that is not positive");
        return;
    }
    referenceResolution_ = r;
    DriveRoot();
}

// Only the width counts: a screen 1920 wide with a reference width of 1280 gives 1.5.
float Canvas::scaleFactor() const {
    if (!isRootCanvas()) return rootCanvas()->scaleFactor();
    return static_cast<float>(Screen::width()) / referenceResolution_.x;
}

bool Canvas::isRootCanvas() const {
    if (!gameObject()) return true;
    // Reparenting and adding or removing a canvas all move the structure version.
    if (rootCheckedAt_ != GameObject::structureVersion()) {
        rootCached_ = RootByWalk();
        rootCheckedAt_ = GameObject::structureVersion();
    }
    return rootCached_;
}

// Any canvas component on an ancestor makes this one nested; whether that canvas is enabled is not
// asked.
bool Canvas::RootByWalk() const {
    for (Transform* t = transform()->parent(); t; t = t->parent())
        if (t->gameObject()->GetComponent<Canvas>()) return false;
    return true;
}

// Goes on to the topmost canvas instead of stopping at the nearest, so several levels of nesting
// share one root.
Canvas* Canvas::rootCanvas() const {
    const Canvas* root = this;
    if (!gameObject()) return const_cast<Canvas*>(root);
    for (Transform* t = transform()->parent(); t; t = t->parent())
        if (Canvas* c = t->gameObject()->GetComponent<Canvas>()) root = c;
    return const_cast<Canvas*>(root);
}

RectTransform* Canvas::rectTransform() const {
    return gameObject() ? dynamic_cast<RectTransform*>(transform()) : nullptr;
}

// Null means that no camera is involved: an overlay, or a camera canvas that has none set. A world
// space canvas falls back to the main camera.
Camera* Canvas::eventCamera() const {
    const Canvas* root = rootCanvas();
    switch (root->renderMode_) {
        case RenderMode::ScreenSpaceOverlay:
            return nullptr;
        case RenderMode::ScreenSpaceCamera:
            return root->worldCamera_.get();
        case RenderMode::WorldSpace:
            return root->worldCamera_ ? root->worldCamera_.get() : Camera::main();
    }
    return nullptr;
}

void Canvas::OnEnable() {
    if (!rectTransform()) Log::Warning("canvas " + name() + " needs a RectTransform; it stays empty");
    uiframe::EnsureHooked();
    DriveRoot();
}

// Applies to screen space roots only; nested and world space canvases keep the rectangle they were
// given. Values are written only when they differ.
void Canvas::DriveRoot() {
    RectTransform* rt = rectTransform();
    if (!rt || !isRootCanvas() || renderMode_ == RenderMode::WorldSpace) return;
    float s = scaleFactor();
    float sw = static_cast<float>(Screen::width()), sh = static_cast<float>(Screen::height());
    if (!(rt->anchorMin() == Vector2{})) rt->SetAnchorMin({});
    if (!(rt->anchorMax() == Vector2{})) rt->SetAnchorMax({});
    if (!(rt->pivot() == Vector2{0.5f, 0.5f})) rt->SetPivot({0.5f, 0.5f});
    // The rectangle is measured in reference units: 1920 x 1080 at s = 1.5 gives 1280 x 720, and
    // the scale set below brings it back to full size.
    Vector2 size{sw / s, sh / s};
    if (!(rt->sizeDelta() == size)) rt->SetSizeDelta(size);

    Vector3 position{sw * 0.5f, sh * 0.5f, 0.0f};
    Quaternion rotation = Quaternion::identity();
    float worldScale = s;
    if (const Camera* cam = worldCamera_.get(); renderMode_ == RenderMode::ScreenSpaceCamera && cam) {
        const Transform* ct = cam->transform();
        position = ct->position() + ct->forward() * planeDistance_;
        rotation = ct->rotation();
        // The height the camera sees at the plane. Scaling by it makes the canvas fill the view:
        // orthographic size 5 sees 10 units, so 10 * 1.5 / 1080 = 0.0139, and 720 * 0.0139 is 10
        // again.
        float visibleHeight = cam->orthographic() ? 2.0f * cam->orthographicSize()
                                                  : 2.0f * planeDistance_ *
                                                        std::tan(cam->fieldOfView() * Mathf::Deg2Rad * 0.5f);
        worldScale = visibleHeight * s / sh;
    }
    if (!Near(rt->position(), position)) rt->SetPosition(position);
    if (Quaternion::Angle(rt->rotation(), rotation) > 1e-3f) rt->SetRotation(rotation);
    // The scale wanted is in world space, so the parent's is divided out; an axis where the
    // parent's scale is 0 keeps the undivided value.
    Vector3 parentScale = rt->parent() ? rt->parent()->lossyScale() : Vector3::one();
    auto safe = [](float a, float p) { return p != 0 ? a / p : a; };
    Vector3 local{safe(worldScale, parentScale.x), safe(worldScale, parentScale.y),
                  safe(worldScale, parentScale.z)};
    if (!Near(rt->localScale(), local)) rt->SetLocalScale(local);
}

void Canvas::ForceUpdateCanvases() {
    // Laying a canvas only moves transforms; no canvas comes or goes meanwhile.
    for (Canvas* c : Registry())
        if (c->gameObject() && c->isActiveAndEnabled()) c->DriveRoot();
}

// Nested canvases do not count, since the root's mode is the one that applies.
bool Canvas::AnyWorldSpaceCanvas() {
    for (Canvas* c : Registry())
        if (c->renderMode_ == RenderMode::WorldSpace && c->gameObject() && c->isActiveAndEnabled() &&
            c->isRootCanvas())
            return true;
    return false;
}

std::vector<Canvas*> Canvas::allCanvases() {
    std::vector<Canvas*> out;
    for (Canvas* c : Registry())
        if (c->gameObject() && c->isActiveAndEnabled()) out.push_back(c);
    return out;
}

std::vector<Canvas::DrawItem> Canvas::DrawOrder() {
    // The walk over the canvases' objects is kept until the scene's structure changes (the draw
    // order is asked for every frame, by the renderer and by the pointer); the groups are sorted
    // again at each call, since sorting orders and cameras change without it.
    struct Cache {
        uint64_t structure = 0;
        std::vector<Group> groups;
        std::vector<size_t> order;
        std::vector<DrawItem> out;
    };
    static Cache cache;
    bool walked = false;
    if (cache.structure != GameObject::structureVersion()) {
        cache.groups.clear();
        for (Canvas* c : Registry()) {
            if (!c->gameObject() || !c->isActiveAndEnabled() || !c->isRootCanvas()) continue;
            cache.groups.push_back({c, c, cache.groups.size(), {}});
            Walk(c->transform(), cache.groups.size() - 1, cache.groups);
        }
        // Walking reads no more than it may; a structure change during it is still seen next time.
        cache.structure = GameObject::structureVersion();
        walked = true;
    }
    // Indices are sorted instead of the groups, which keeps the cached walk as it is and makes a
    // changed order easy to detect.
    std::vector<size_t> order(cache.groups.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [](size_t a, size_t b) { return DrawsBefore(cache.groups[a], cache.groups[b]); });
    // The list is rebuilt only after a new walk or a changed order. The walk has to be tested on
    // its own, because new groups can sort into the same indices.
    if (walked || order != cache.order) {
        cache.order = std::move(order);
        cache.out.clear();
        for (size_t i : cache.order)
            for (Graphic* graphic : cache.groups[i].items)
                cache.out.push_back({graphic, cache.groups[i].canvas});
    }
    return cache.out;
}

}  // namespace eng
