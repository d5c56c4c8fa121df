#pragma once
// The game's synchronous message bus: a channel name maps to an ordered list of handlers, and a
// message is handed to each of them at once, on the sender's thread. Main thread only.
#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>

// One message: what it says and its data (a text, a number, a list, a record or a callback).
struct MessageKeyValue {
    std::string key;
    std::any value;

    MessageKeyValue() = default;
    MessageKeyValue(std::string key, std::any value) : key(std::move(key)), value(std::move(value)) {}

    // The value when it holds a T, else null.
    template <class T>
    const T* Get() const {
        return std::any_cast<T>(&value);
    }
};

// A handler with an identity: copies of one handler are the same handler, so the one that was
// added can be removed again. Two handlers made from the same function are different handlers.
class MsgHandler {
public:
    using Function = std::function<void(const MessageKeyValue&)>;

    MsgHandler() = default;
    template <class F, class = std::enable_if_t<std::is_invocable_v<F&, const MessageKeyValue&> &&
                                                !std::is_same_v<std::decay_t<F>, MsgHandler>>>
    MsgHandler(F&& fn) : MsgHandler(Function(std::forward<F>(fn)), 0) {}

    explicit operator bool() const { return fn_ && *fn_; }
    void operator()(const MessageKeyValue& kv) const { (*fn_)(kv); }
    friend bool operator==(const MsgHandler& a, const MsgHandler& b) { return a.token_ == b.token_; }

private:
    MsgHandler(Function fn, int);

    uint64_t token_ = 0;
    std::shared_ptr<const Function> fn_;
};

class MessageMgr {
public:
    // Appends the handler; a handler added twice is called twice.
    static void AddMsgListener(const std::string& msgType, const MsgHandler& hander);
    // Removes the first registration of that handler on the channel, if any.
    static void RemoveMsgListener(const std::string& msgType, const MsgHandler& hander);
    static void RemoveMsgListener(const std::string& msgType);
    static void RemoveAllMsgListener();
    // Calls the channel's handlers in order. A handler added to the channel meanwhile is called in
    // the same delivery; removing one shifts the later ones, so the next is skipped this time.
    static void SendMessage(const std::string& msgType, const MessageKeyValue& kv);
};
