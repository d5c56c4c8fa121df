/*
 * Turns queued player input into the state the game polls during a frame. The Queue calls append
 * to one first-in, first-out list; when the frame hook runs, ApplyQueued clears the previous
 * frame's one-frame flags, then takes events from the front until one would hide an earlier
 * change. Pointer events go through ApplyPointer, which feeds the mouse state, the touch list or
 * both. Everything lives in the single InputState returned by S(), so the getters just read what
 * the last hook run left there.
 */
#include "engine/ui/Input.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <set>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Player.h"
#include "engine/core/Time.h"

namespace eng {
namespace {
enum class Kind { PointerDown, PointerMove, PointerUp, Key, Text };

// The kind decides which fields count: pointer events use id and position, Key uses key and down,
// Text uses text.
struct QueuedEvent {
    Kind kind;
    int id = 0;
    Vector2 position;
    KeyCode key = KeyCode::None;
    bool down = false;
    std::string text;
};

// held and mouseHeld last until a release; down, up, typed and the mouse's down and up flags last
// one frame.
struct InputState {
    std::deque<QueuedEvent> queue;
    bool mouseHeld[3] = {}, mouseDown[3] = {}, mouseUp[3] = {};
    Vector2 mousePos;
    bool mousePresent = false;
    std::vector<Touch> touches;
    std::set<KeyCode> held, down, up;
    std::string typed;
    bool multiTouch = true;
    bool mouseActsAsTouch = false;
    bool hooked = false;
};

InputState& S();

bool InstallReset() {
    // A reset also sets hooked back to false, so the next Queue call registers the frame hook
    // again.
    Player::OnReset([] { S() = InputState{}; });
    return true;
}

InputState& S() {
    static InputState s;
    static bool resetInstalled = InstallReset();
    (void)resetInstalled;
    return s;
}

void AgeLastFrame(InputState& s) {
    for (int b = 0; b < 3; ++b)
        s.mouseDown[b] = s.mouseUp[b] = false;
    s.down.clear();
    s.up.clear();
    s.typed.clear();
    // Ended touches go before the rest turn Stationary; in the other order their phase would be
    // overwritten and they would stay listed.
    std::erase_if(s.touches, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (Touch& t : s.touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
        t.deltaTime = Time::unscaledDeltaTime();
    }
}

Touch* FindTouch(InputState& s, int fingerId) {
    for (Touch& t : s.touches)
        if (t.fingerId == fingerId) return &t;
    return nullptr;
}

void ApplyTouch(InputState& s, Kind kind, int fingerId, Vector2 pos) {
    Touch* t = FindTouch(s, fingerId);
    if (kind == Kind::PointerDown) {
        if (t) return;
        // A finger refused here gets no entry, so its later moves and release find no touch and do
        // nothing.
        if (!s.multiTouch && !s.touches.empty()) return;
        Touch n;
        n.fingerId = fingerId;
        n.position = pos;
        n.phase = TouchPhase::Began;
        s.touches.push_back(n);
        return;
    }
    if (!t) return;
    // Several moves in one frame add up: 10 to 14 to 20 leaves a delta of 10.
    t->deltaPosition += pos - t->position;
    t->position = pos;
    if (kind == Kind::PointerUp)
        t->phase = TouchPhase::Ended;
    else if (t->phase != TouchPhase::Began)
        t->phase = TouchPhase::Moved;
}

void ApplyPointer(InputState& s, const QueuedEvent& e) {
    if (e.id == 0) {
        s.mousePresent = true;
        s.mousePos = e.position;
        if (e.kind == Kind::PointerDown && !s.mouseHeld[0]) s.mouseHeld[0] = s.mouseDown[0] = true;
        if (e.kind == Kind::PointerUp && s.mouseHeld[0]) {
            s.mouseHeld[0] = false;
            s.mouseUp[0] = true;
        }
    }
    if (e.id != 0 || s.mouseActsAsTouch) ApplyTouch(s, e.kind, e.id, e.position);
}

void ApplyQueued() {
    InputState& s = S();
    AgeLastFrame(s);
    // One press or release per pointer and key a frame, and a press or release never shares a
    // frame with a move of the same pointer: each frame then shows one clear change.
    std::set<int> changed, moved;
    std::set<KeyCode> keysChanged;
    // Down, move and up of one pointer, queued together, take three frames, while moves in a row
    // share one. The first event that must wait stops the loop, so later ones, even other keys or
    // typed text, wait behind it and the order is kept.
    while (!s.queue.empty()) {
        const QueuedEvent& e = s.queue.front();
        if (e.kind == Kind::Key) {
            if (!keysChanged.insert(e.key).second) break;
            bool wasHeld = s.held.count(e.key) > 0;
            if (e.down && !wasHeld) {
                s.held.insert(e.key);
                s.down.insert(e.key);
            } else if (!e.down && wasHeld) {
                s.held.erase(e.key);
                s.up.insert(e.key);
            }
        } else if (e.kind == Kind::Text) {
            s.typed += e.text;
        } else {
            bool isMove = e.kind == Kind::PointerMove;
            if (changed.count(e.id) || (!isMove && moved.count(e.id))) break;
            (isMove ? moved : changed).insert(e.id);
            ApplyPointer(s, e);
        }
        s.queue.pop_front();
    }
}

void Queue(QueuedEvent e) {
    if (!std::isfinite(e.position.x) || !std::isfinite(e.position.y)) {
        Log::Warning("ignored a pointer event at a position that is not a number");
        return;
    }
    Input::EnsureHooked();
    S().queue.push_back(std::move(e));
}

bool ValidButton(int b) {
    return b >= 0 && b < 3;
}
}  // namespace

void Input::EnsureHooked() {
    InputState& s = S();
    // A second registration would run ApplyQueued twice a frame, and the second run would wipe the
    // first one's down and up flags.
    if (s.hooked) return;
    s.hooked = true;
    Player::Get().AddHook(FramePhase::Input, ApplyQueued, -100);
}

int Input::touchCount() {
    return static_cast<int>(S().touches.size());
}

Touch Input::GetTouch(int index) {
    const auto& t = S().touches;
    // A bad index yields a default Touch, which reads as finger 0 in phase Began, so callers
    // should check touchCount first.
    if (index < 0 || index >= static_cast<int>(t.size())) {
        Log::Warning("GetTouch(" + std::to_string(index) + ") with " + std::to_string(t.size()) + " touches");
        return {};
    }
    return t[static_cast<size_t>(index)];
}

bool Input::multiTouchEnabled() {
    return S().multiTouch;
}
void Input::SetMultiTouchEnabled(bool enabled) {
    S().multiTouch = enabled;
}

bool Input::GetMouseButton(int b) {
    // The range check comes first because it guards the array index.
    return ValidButton(b) && S().mouseHeld[b];
}
bool Input::GetMouseButtonDown(int b) {
    return ValidButton(b) && S().mouseDown[b];
}
bool Input::GetMouseButtonUp(int b) {
    return ValidButton(b) && S().mouseUp[b];
}
Vector3 Input::mousePosition() {
    return {S().mousePos.x, S().mousePos.y, 0.0f};
}
bool Input::mousePresent() {
    return S().mousePresent;
}

bool Input::GetKey(KeyCode key) {
    return S().held.count(key) > 0;
}
bool Input::GetKeyDown(KeyCode key) {
    return S().down.count(key) > 0;
}
bool Input::GetKeyUp(KeyCode key) {
    return S().up.count(key) > 0;
}
const std::string& Input::inputString() {
    // The reference is to live state: its content changes when the hook next runs.
    return S().typed;
}

void Input::QueuePointerDown(Vector2 p, int id) {
    Queue({Kind::PointerDown, id, p, KeyCode::None, true, {}});
}
void Input::QueuePointerMove(Vector2 p, int id) {
    Queue({Kind::PointerMove, id, p, KeyCode::None, false, {}});
}
void Input::QueuePointerUp(Vector2 p, int id) {
    Queue({Kind::PointerUp, id, p, KeyCode::None, false, {}});
}
void Input::QueueKey(KeyCode key, bool down) {
    Queue({Kind::Key, 0, {}, key, down, {}});
}
void Input::QueueText(const std::string& utf8) {
    if (!utf8.empty()) Queue({Kind::Text, 0, {}, KeyCode::None, false, utf8});
}

void Input::SetMouseActsAsTouch(bool value) {
    S().mouseActsAsTouch = value;
}
bool Input::mouseActsAsTouch() {
    return S().mouseActsAsTouch;
}
int Input::queuedEvents() {
    return static_cast<int>(S().queue.size());
}

}  // namespace eng
