/*
 * Drives the game through its real input queue. A path is looked up among the live objects, turned
 * into a screen point, and checked with the event system's ray cast; then a pointer event is
 * queued and a frame is run so the game reacts to it. DriverState remembers whether the pointer is
 * down and where, which ties Press, Drag and Release together across calls. Failures come back as
 * a Result with the reason, and a press that lands on the wrong object is still carried out.
 */
#include "engine/ui/PlayDriver.h"

#include <sstream>
#include <vector>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Input.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"

namespace eng::PlayDriver {
namespace {
using eng::GameObject;
using eng::Transform;
using eng::Vector2;

struct DriverState {
    std::function<void()> runner;
    bool pressed = false;
    Vector2 pointer;
};

DriverState& S();

// A reset lifts the pointer but leaves runner alone, so an installed frame runner stays in use.
bool InstallReset() {
    eng::Player::OnReset([] {
        S().pressed = false;
        S().pointer = {};
    });
    return true;
}

DriverState& S() {
    static DriverState s;
    static bool resetInstalled = InstallReset();
    (void)resetInstalled;
    return s;
}

std::string Show(Vector2 p) {
    std::ostringstream o;
    o << "(" << p.x << ", " << p.y << ")";
    return o.str();
}

// There is always at least one part, so parts.back() is valid: "A/B" gives "A" and "B", and "A/"
// gives "A" and an empty name.
std::vector<std::string> Split(const std::string& path) {
    std::vector<std::string> parts;
    std::string part;
    for (char c : path) {
        if (c == '/') {
            parts.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    parts.push_back(part);
    return parts;
}

// How well the object's names match the path: 0 not at all, 1 the path's names end its own
// path, 2 they do so right below a canvas, 3 they are its whole path from the top.
int MatchRank(GameObject* go, const std::vector<std::string>& parts) {
    const Transform* t = go->transform();
    // Walks upward from the last name and leaves t on the object that matched the first. For
    // Canvas/UIStart/Root/PlayBtn, where only the top object has a Canvas, "Root/PlayBtn" stops at
    // Root and ranks 1, "UIStart/Root/PlayBtn" ranks 2, and the full path ranks 3.
    for (size_t i = parts.size(); i-- > 0;) {
        if (!t || t->gameObject()->name() != parts[i]) return 0;
        if (i > 0) t = t->parent();
    }
    if (!t->parent()) return 3;
    if (t->parent()->gameObject()->GetComponent<eng::Canvas>()) return 2;
    return 1;
}

// shown is set only when exactly one object has the best rank; the other fields serve to explain a
// failure.
struct Lookup {
    GameObject* shown = nullptr;
    int shownCount = 0;
    bool hiddenExists = false;
    std::vector<std::string> names;
};

Lookup LookUp(const std::string& path) {
    Lookup out;
    if (path.empty()) return out;
    std::vector<std::string> parts = Split(path);
    int best = 0;
    std::vector<GameObject*> bestShown;
    for (GameObject* go : eng::Player::Get().AllObjects()) {
        // Comparing the last name first spares most objects the walk up their parents.
        if (go->isDestroying() || go->name() != parts.back()) continue;
        int rank = MatchRank(go, parts);
        if (rank == 0) continue;
        // A hidden match never competes on rank, so it cannot displace a shown one; it only
        // changes the message.
        if (!go->activeInHierarchy()) {
            out.hiddenExists = true;
            continue;
        }
        // A better rank discards what was gathered: ranks 1, 2, 1 keep just the second object,
        // while 2, 2 keeps both and the path is ambiguous.
        if (rank > best) {
            best = rank;
            bestShown.clear();
        }
        if (rank == best) bestShown.push_back(go);
    }
    out.shownCount = static_cast<int>(bestShown.size());
    for (GameObject* go : bestShown)
        out.names.push_back(go->transform()->Path());
    if (out.shownCount == 1) out.shown = bestShown.front();
    return out;
}

// Picks the most telling reason first: several shown matches, then a hidden one, then none.
Result Missing(const std::string& path, const Lookup& l) {
    if (l.shownCount > 1) {
        std::string all;
        for (const std::string& n : l.names)
            all += (all.empty() ? "" : ", ") + n;
        return Result::Fail()
               << "'" << path << "' names " << l.shownCount << " shown objects: " << all;
    }
    if (l.hiddenExists) return Result::Fail() << "'" << path << "' is not shown";
    return Result::Fail() << "no object at '" << path << "'";
}

bool OnScreen(Vector2 p) {
    return p.x >= 0 && p.y >= 0 && p.x <= static_cast<float>(eng::Screen::width()) &&
           p.y <= static_cast<float>(eng::Screen::height());
}

// An object with a RectTransform under a canvas is aimed at by its rectangle's centre, anything
// else by its position through the main camera. point may be written even when the result is a
// failure for being off screen.
Result PointOf(GameObject* go, const std::string& path, Vector2& point) {
    auto* rt = dynamic_cast<eng::RectTransform*>(go->transform());
    eng::Canvas* canvas = go->GetComponentInParent<eng::Canvas>();
    if (rt && canvas) {
        // Canvases are updated before the rectangle is read, so that changes made since the last
        // frame count.
        eng::Canvas::ForceUpdateCanvases();
        eng::Rect r = rt->rect();
        eng::Vector3 world = rt->TransformPoint({r.x + r.width * 0.5f, r.y + r.height * 0.5f, 0.0f});
        point = eng::RectTransformUtility::WorldToScreenPoint(canvas->eventCamera(), world);
    } else {
        eng::Camera* cam = eng::Camera::main();
        if (!cam)
            return Result::Fail()
                   << "'" << path << "' is a scene object and there is no main camera";
        eng::Vector3 s = cam->WorldToScreenPoint(go->transform()->position());
        // A point behind the camera can still project to x and y within the screen, so depth is
        // tested before they are used.
        if (s.z <= 0) return Result::Fail() << "'" << path << "' is behind the main camera";
        point = {s.x, s.y};
    }
    if (!OnScreen(point))
        return Result::Fail() << "'" << path << "' is off screen at " << Show(point);
    return Result::Ok();
}

Result Resolve(const Where& where, Vector2& point, GameObject*& target) {
    target = nullptr;
    // A raw point is taken as it is, with no screen check, and the null target makes LandsOn skip
    // the comparison of what is hit.
    if (where.point) {
        point = *where.point;
        return Result::Ok();
    }
    Lookup l = LookUp(where.path);
    if (!l.shown) return Missing(where.path, l);
    target = l.shown;
    return PointOf(target, where.path, point);
}

// Either direction counts: a hit on a button's label is below the target, and a hit on a parent's
// graphic is above it. PressLandsOn is stricter and refuses the parent.
bool Related(GameObject* a, GameObject* b) {
    return a->transform()->IsChildOf(b->transform()) || b->transform()->IsChildOf(a->transform());
}

// What a press at the point would land on now; checked before the press, as the frame's ray cast
// sees the same screen.
Result LandsOn(GameObject* target, const std::string& path, Vector2 point) {
    eng::EventSystem* es = eng::EventSystem::current();
    if (!es)
        return Result::Fail()
               << "no event system is enabled, so '" << path << "' cannot be pressed";
    if (!target) return Result::Ok();
    eng::PointerEventData probe;
    probe.position = point;
    std::vector<eng::RaycastResult> hits = es->RaycastAll(probe);
    if (hits.empty())
        return Result::Fail() << "a press on '" << path << "' at " << Show(point)
                                           << " hits nothing (does it take pointer rays?)";
    GameObject* hit = hits.front().gameObject.get();
    if (!Related(hit, target))
        return Result::Fail() << "a press on '" << path << "' at " << Show(point)
                                           << " lands on '" << hit->transform()->Path() << "'";
    return Result::Ok();
}

Result PressAt(const Where& where) {
    Vector2 point;
    GameObject* target = nullptr;
    Result found = Resolve(where, point, target);
    if (!found) return found;
    if (S().pressed) return Result::Fail() << "the pointer is already down; release it first";
    Result lands = LandsOn(target, where.Describe(), point);
    // Without an event system nothing is queued. A wrong or empty landing does not stop the press;
    // its message is returned after the frame has run.
    if (!eng::EventSystem::current()) return lands;
    eng::Input::QueuePointerDown(point);
    S().pressed = true;
    S().pointer = point;
    RunFrame();
    return lands;
}
}  // namespace

std::string Where::Describe() const {
    return point ? Show(*point) : path;
}

void SetFrameRunner(std::function<void()> runner) {
    S().runner = std::move(runner);
}

void RunFrame() {
    // Frames here go through the installed runner, so the host can do its own work around each
    // one.
    if (S().runner)
        S().runner();
    else
        eng::Player::Get().Frame(1.0f / 70.0f);
}

Result ScreenPointOf(GameObject* go, Vector2& point) {
    if (!go) return Result::Fail() << "no object";
    return PointOf(go, go->transform()->Path(), point);
}

Result ScreenPointOf(GameObject* go, Vector2 share, Vector2& point) {
    if (!go) return Result::Fail() << "no object";
    auto* rt = dynamic_cast<RectTransform*>(go->transform());
    Canvas* canvas = go->GetComponentInParent<Canvas>();
    if (!rt || !canvas) return Result::Fail() << "'" << go->transform()->Path() << "' is not on a canvas";
    Canvas::ForceUpdateCanvases();
    const Rect r = rt->rect();
    const Vector3 world = rt->TransformPoint({r.x + r.width * share.x, r.y + r.height * share.y, 0});
    point = RectTransformUtility::WorldToScreenPoint(canvas->eventCamera(), world);
    return Result::Ok();
}

Result PressLandsOn(GameObject* target, Vector2 point) {
    if (!target) return Result::Fail() << "no object";
    // Uses the same ray cast as LandsOn, but a missing event system also reads as hitting nothing.
    GameObject* hit = TopmostAt(point);
    if (!hit) return Result::Fail() << "a press at " << Show(point) << " hits nothing";
    if (hit != target && !hit->transform()->IsChildOf(target->transform()))
        return Result::Fail() << "a press at " << Show(point) << " lands on '" << hit->transform()->Path()
                              << "', not on '" << target->transform()->Path() << "'";
    return Result::Ok();
}

GameObject* TopmostAt(Vector2 point) {
    eng::EventSystem* es = eng::EventSystem::current();
    if (!es) return nullptr;
    eng::PointerEventData probe;
    probe.position = point;
    std::vector<eng::RaycastResult> hits = es->RaycastAll(probe);
    return hits.empty() ? nullptr : hits.front().gameObject.get();
}

GameObject* Find(const std::string& path) {
    return LookUp(path).shown;
}

Result ScreenPointOf(const std::string& path, Vector2& point) {
    Lookup l = LookUp(path);
    if (!l.shown) return Missing(path, l);
    return PointOf(l.shown, path, point);
}

Result Tap(const std::string& path) {
    Result pressed = PressAt(Where(path));
    // With no pointer held there is nothing to release, so the press's own reason is returned.
    if (!S().pressed) return pressed;
    Result released = Release();
    // A failed press outranks the release, so the caller learns that the tap landed elsewhere.
    return pressed ? released : pressed;
}

Result Press(const Where& where) {
    return PressAt(where);
}

Result Release() {
    if (!S().pressed) return Result::Fail() << "nothing is pressed";
    // Lets go at the last place the pointer was sent to, which Drag keeps up to date.
    eng::Input::QueuePointerUp(S().pointer);
    S().pressed = false;
    RunFrame();
    return Result::Ok();
}

Result Drag(const Where& from, const Where& to, int frames) {
    Vector2 end;
    GameObject* endTarget = nullptr;
    // The destination is resolved before the press, so a bad one fails with the pointer untouched.
    // It is then fixed: if that object moves during the drag, the pointer does not follow.
    Result endFound = Resolve(to, end, endTarget);
    if (!endFound) return endFound;
    Result pressed = PressAt(from);
    if (!S().pressed) return pressed;
    Vector2 start = S().pointer;
    frames = frames < 1 ? 1 : frames;
    // Starts at 1 because the press already happened at the start. From x = 0 to 100 in 4 frames
    // the moves go to 25, 50, 75 and 100; with the press and the release that runs 6 frames.
    for (int i = 1; i <= frames; ++i) {
        Vector2 p = Vector2::Lerp(start, end, static_cast<float>(i) / static_cast<float>(frames));
        eng::Input::QueuePointerMove(p);
        S().pointer = p;
        RunFrame();
    }
    Result released = Release();
    return pressed ? released : pressed;
}

void Back() {
    eng::Input::QueueKey(eng::KeyCode::Escape, true);
    // The frame between the two events lets the game see the key held before it goes up.
    RunFrame();
    eng::Input::QueueKey(eng::KeyCode::Escape, false);
    RunFrame();
}

bool IsShown(const std::string& path) {
    // An ambiguous path also counts as not shown, since Find returns null for it.
    return Find(path) != nullptr;
}

std::optional<std::string> TextOf(const std::string& path) {
    GameObject* go = Find(path);
    if (!go) return std::nullopt;
    // The field is asked before any label, because a search through its children could find the
    // placeholder's text instead.
    if (auto* field = go->GetComponent<eng::InputField>()) return field->text();
    if (auto* text = go->GetComponentInChildren<eng::Text>()) return text->text();
    return std::nullopt;
}

}  // namespace eng::PlayDriver
