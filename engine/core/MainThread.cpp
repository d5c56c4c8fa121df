/*
 * Collects callables from any thread in a list under a mutex and runs them, in posting order, on
 * the thread that calls Drain.
 */
#include "engine/core/MainThread.h"

#include <mutex>
#include <vector>

namespace eng {
namespace {
std::mutex gMutex;
std::vector<std::function<void()>>& Queue() {
    static std::vector<std::function<void()>> queue;
    return queue;
}
}  // namespace

void MainThread::Post(std::function<void()> work) {
    std::lock_guard lock(gMutex);
    Queue().push_back(std::move(work));
}

void MainThread::Drain() {
    std::vector<std::function<void()>> work;
    {
        std::lock_guard lock(gMutex);
        // Taking the list out lets the work run unlocked, so it can call Post itself.
        work.swap(Queue());
    }
    for (auto& w : work) w();
}

void MainThread::Clear() {
    std::lock_guard lock(gMutex);
    Queue().clear();
}

}  // namespace eng
