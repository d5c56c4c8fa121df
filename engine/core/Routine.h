#pragma once
// Per-frame routines as C++20 coroutines. A routine awaits the next frame, seconds of scaled or
// real time, the end of the frame, a condition, or another routine:
//
//   eng::Routine Blink() {
//       co_await eng::WaitForSeconds(0.5f);
//       co_await eng::NextFrame();
//   }
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>

namespace eng {

struct RoutineSlot {
    enum class Wait { None, NextFrame, Seconds, RealSeconds, EndOfFrame, Until };
    Wait wait = Wait::None;
    double until = 0;  // the clock value (scaled or real) at which the wait ends
    int64_t frame = 0;  // the frame in which it suspended; it resumes in a later one
    std::function<bool()> condition;
    std::coroutine_handle<> leaf;  // innermost suspended routine
    bool done = false;
};

class Routine {
public:
    struct promise_type {
        RoutineSlot* slot = nullptr;
        std::coroutine_handle<> parent;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        auto final_suspend() noexcept {
            struct Final {
                bool await_ready() noexcept { return false; }
                std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                    auto& p = h.promise();
                    if (p.parent) {
                        p.slot->leaf = p.parent;
                        return p.parent;
                    }
                    p.slot->done = true;
                    return std::noop_coroutine();
                }
                void await_resume() noexcept {}
            };
            return Final{};
        }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };

    Routine() = default;
    explicit Routine(std::coroutine_handle<promise_type> h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = nullptr; }
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = o.handle_;
            o.handle_ = nullptr;
        }
        return *this;
    }
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    // Awaiting a routine runs it inside the caller until it ends.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> caller) noexcept {
        auto& p = handle_.promise();
        p.slot = caller.promise().slot;
        p.parent = caller;
        p.slot->leaf = handle_;
        p.slot->wait = RoutineSlot::Wait::None;
        return handle_;
    }
    void await_resume() const noexcept {}

    std::coroutine_handle<promise_type> release() {
        auto h = handle_;
        handle_ = nullptr;
        return h;
    }

private:
    std::coroutine_handle<promise_type> handle_;
};

namespace detail {
template <RoutineSlot::Wait W>
struct SimpleWait {
    double amount = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) noexcept;
    void await_resume() const noexcept {}
};
double ScaledNow();
double RealNow();
int64_t FrameNow();
}  // namespace detail

// Resumes in the next frame's routine phase.
struct NextFrame : detail::SimpleWait<RoutineSlot::Wait::NextFrame> {};
// Scaled seconds: stops while the time scale is 0.
struct WaitForSeconds : detail::SimpleWait<RoutineSlot::Wait::Seconds> {
    explicit WaitForSeconds(float s) { amount = s; }
};
struct WaitForSecondsRealtime : detail::SimpleWait<RoutineSlot::Wait::RealSeconds> {
    explicit WaitForSecondsRealtime(float s) { amount = s; }
};
// Resumes after every LateUpdate of this frame.
struct WaitForEndOfFrame : detail::SimpleWait<RoutineSlot::Wait::EndOfFrame> {};

// Resumes on a later frame once the condition holds. A condition that captures objects with a
// destructor (a shared_ptr, a string) must be a named local, not a temporary written inside the
// co_await: GCC 12 destroys such temporaries of a co_await expression twice. Captures of plain
// pointers (this, a raw pointer) are safe either way.
struct WaitUntil {
    std::function<bool()> condition;
    explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
    bool await_ready() const { return condition(); }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) noexcept {
        auto* s = h.promise().slot;
        s->leaf = h;
        s->wait = RoutineSlot::Wait::Until;
        s->condition = condition;
        s->frame = detail::FrameNow();
    }
    void await_resume() const noexcept {}
};
inline WaitUntil WaitWhile(std::function<bool()> c) {
    return WaitUntil([c = std::move(c)] { return !c(); });
}

template <RoutineSlot::Wait W>
void detail::SimpleWait<W>::await_suspend(std::coroutine_handle<Routine::promise_type> h) noexcept {
    auto* s = h.promise().slot;
    s->leaf = h;
    s->wait = W;
    s->frame = FrameNow();
    if constexpr (W == RoutineSlot::Wait::Seconds) s->until = ScaledNow() + amount;
    if constexpr (W == RoutineSlot::Wait::RealSeconds) s->until = RealNow() + amount;
}

// One running routine of a behaviour.
struct RoutineState {
    uint64_t id = 0;
    std::coroutine_handle<Routine::promise_type> top;
    RoutineSlot slot;
    bool running = false;
    bool stopped = false;
    ~RoutineState() {
        if (top) top.destroy();
    }
};

struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

}  // namespace eng
