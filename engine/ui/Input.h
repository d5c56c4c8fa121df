#pragma once
// Touches, mouse buttons, keys and typed text as the game reads them during a frame. The host
// (headless runner, tests, desktop front end) queues what the player did; the queue is applied at
// the start of the next frame, one press or release per pointer and key a frame, so a press and a
// release queued together make two frames. Pointer 0 is the mouse's left button (and touch 0 too
// when the mouse acts as touch); other pointer ids are further fingers.
#include <string>

#include "engine/core/Math.h"

namespace eng {

enum class KeyCode {
    None,
    Backspace,
    Tab,
    Return,
    KeypadEnter,
    Escape,
    Space,
    Delete,
    UpArrow,
    DownArrow,
    RightArrow,
    LeftArrow,
    Home,
    End,
    LeftShift,
    RightShift,
    LeftControl,
    RightControl,
    Alpha0,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
};

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;
    float deltaTime = 0;
    int tapCount = 1;
    TouchPhase phase = TouchPhase::Began;
};

class Input {
public:
    // Touches on the screen this frame; one that ended stays listed (phase Ended) for its last frame.
    static int touchCount();
    static Touch GetTouch(int index);
    // When off, only the first finger down counts.
    static bool multiTouchEnabled();
    static void SetMultiTouchEnabled(bool enabled);

    // Buttons 0 (left), 1 (right), 2 (middle). Down and Up hold for the frame the change came in.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vector3 mousePosition();
    // Whether the host has reported the mouse at all.
    static bool mousePresent();

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    // Text typed this frame (UTF-8).
    static const std::string& inputString();

    // ---- for the host
    static void QueuePointerDown(Vector2 position, int pointerId = 0);
    static void QueuePointerMove(Vector2 position, int pointerId = 0);
    static void QueuePointerUp(Vector2 position, int pointerId = 0);
    static void QueueKey(KeyCode key, bool down);
    static void QueueText(const std::string& utf8);
    // Pointer 0 also reports itself as touch 0 (a phone's first finger).
    static void SetMouseActsAsTouch(bool value);
    static bool mouseActsAsTouch();
    // Events still waiting for a frame.
    static int queuedEvents();

    // Registers the frame hook that applies the queue (done by every Queue call).
    static void EnsureHooked();
};

}  // namespace eng
