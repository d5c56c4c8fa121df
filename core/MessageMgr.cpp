/*
 * Keeps one map from channel name to a shared handler list and walks that list by index on
 * delivery. Adding creates a list on demand, and sending to a channel without one does nothing.
 * Removing a single handler compares tokens, so the caller has to keep the handler it registered
 * or a copy of it.
 */
#include "core/MessageMgr.h"

#include <algorithm>
#include <atomic>
#include <map>
#include <vector>

#include "engine/core/Singleton.h"

namespace {

using HandlerList = std::vector<MsgHandler>;

// The channels; a delivery keeps its list alive even when the channel is removed meanwhile.
struct Channels {
    std::map<std::string, std::shared_ptr<HandlerList>> dicMsgs;
};

Channels& State() {
    return eng::Lazy<Channels>::Get();
}

// Starts at 1 because a default-constructed handler carries token 0 and must not equal a real one.
std::atomic<uint64_t> gNextToken{1};

}  // namespace

MsgHandler::MsgHandler(Function fn, int)
    : token_(gNextToken++), fn_(std::make_shared<const Function>(std::move(fn))) {}

void MessageMgr::AddMsgListener(const std::string& msgType, const MsgHandler& hander) {
    auto& list = State().dicMsgs[msgType];
    if (!list) list = std::make_shared<HandlerList>();
    list->push_back(hander);
}

void MessageMgr::RemoveMsgListener(const std::string& msgType, const MsgHandler& hander) {
    auto& channels = State().dicMsgs;
    auto it = channels.find(msgType);
    if (it == channels.end()) return;
    auto& list = *it->second;
    auto found = std::find(list.begin(), list.end(), hander);
    if (found != list.end()) list.erase(found);
}

void MessageMgr::RemoveMsgListener(const std::string& msgType) {
    State().dicMsgs.erase(msgType);
}

void MessageMgr::RemoveAllMsgListener() {
    State().dicMsgs.clear();
}

void MessageMgr::SendMessage(const std::string& msgType, const MessageKeyValue& kv) {
    auto& channels = State().dicMsgs;
    auto it = channels.find(msgType);
    if (it == channels.end()) return;
    std::shared_ptr<HandlerList> list = it->second;
    // The length is read again before every step: handlers may add or remove listeners.
    for (size_t i = 0; i < list->size(); ++i) {
        // Copied out because a listener added during the call can reallocate the vector, which
        // would leave a reference dangling.
        MsgHandler handler = (*list)[i];
        if (handler) handler(kv);
    }
}
