#pragma once
// Carries work from the leaderboard worker to the main thread: the worker queues commands, and
// this scene component (kept across scene changes, placed once in the first scene) runs them
// after every frame's updates, in the order they were queued.
#include <functional>
#include <mutex>
#include <vector>

#include "engine/core/Component.h"

class MySqlResultCommond : public eng::Behaviour {
public:
    // Appends a command (any thread); a missing one is ignored.
    static void AddCommond(std::function<void()> commondAct);
    // Runs and empties the queue. Commands run outside the lock, so one may queue another (which
    // then waits for the next frame).
    static void RunCommonds();
    // Forgets queued commands (a new game).
    static void Clear();
    static size_t QueuedCount();

    void LateUpdate() override;
};
