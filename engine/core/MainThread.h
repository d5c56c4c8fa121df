#pragma once
// Work handed to the main thread from other threads (service completions, the leaderboard
// worker). The frame loop drains the queue once per frame.
#include <functional>

namespace eng {

class MainThread {
public:
    static void Post(std::function<void()> work);
    // Runs everything queued so far; work posted while draining waits for the next drain.
    static void Drain();
    static void Clear();
};

}  // namespace eng
