#pragma once
// Runs a stand-in's per-frame work (delayed answers, countdowns) from a frame hook of the running
// game, so every answer reaches the game on the main thread, inside a frame. The hook holds the
// stand-in weakly: it ends itself when the stand-in is gone, and a new game (Player::Reset) takes
// a fresh hook at the stand-in's next call.
#include <functional>
#include <memory>

class FramePump {
public:
    // Main thread. Makes sure the current game calls tick once every frame while owner lives.
    void Ensure(std::weak_ptr<void> owner, std::function<void()> tick);

private:
    unsigned generation_ = 0;  // the game the hook was added to; 0: none yet
};
