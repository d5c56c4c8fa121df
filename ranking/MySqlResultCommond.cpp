/*
 * A queue of functions under one mutex: any thread may add, count or clear, and the late update
 * drains it on the scene's thread.
 */
#include "ranking/MySqlResultCommond.h"

#include "engine/data/ComponentRegistry.h"

namespace {
std::mutex gMutex;
std::vector<std::function<void()>>& CommondAct() {
    static std::vector<std::function<void()>> queue;
    return queue;
}
}  // namespace

void MySqlResultCommond::AddCommond(std::function<void()> commondAct) {
    if (!commondAct) return;
    std::lock_guard lock(gMutex);
    CommondAct().push_back(std::move(commondAct));
}

void MySqlResultCommond::RunCommonds() {
    std::vector<std::function<void()>> commands;
    {
        std::lock_guard lock(gMutex);
        commands.swap(CommondAct());
    }
    // This batch has already left the shared queue, so a command that calls Clear does not stop
    // the later ones here.
    for (auto& command : commands) command();
}

void MySqlResultCommond::Clear() {
    std::lock_guard lock(gMutex);
    CommondAct().clear();
}

size_t MySqlResultCommond::QueuedCount() {
    std::lock_guard lock(gMutex);
    return CommondAct().size();
}

void MySqlResultCommond::LateUpdate() { RunCommonds(); }

CARLOT_REGISTER_COMPONENT(MySqlResultCommond)
