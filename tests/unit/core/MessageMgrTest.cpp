/*
 * Checks the named message channels: AddMsgListener puts a handler on a channel, and SendMessage
 * passes a key and a value to that channel's handlers one after another before it returns. The
 * recorders append to calls, which the tests compare as the trace of a delivery. Several tests pin
 * what happens when a handler adds, removes or throws while a delivery is running, because callers
 * can come to depend on those results. Listeners stay until they are removed or the singletons are
 * reset.
 */
#include "core/MessageMgr.h"

#include <stdexcept>

#include "tests/unit/core/CoreTestFixture.h"

namespace {

// Handlers that write down who was called with which key.
class MessageMgrTest : public CoreTest {
protected:
    // Each call makes a handler with an identity of its own, even under a name used before; the
    // name only marks the trace.
    MsgHandler Recorder(const std::string& name) {
        return MsgHandler([this, name](const MessageKeyValue& kv) { calls.push_back(name + ":" + kv.key); });
    }
    std::vector<std::string> calls;
};

using Calls = std::vector<std::string>;

}  // namespace

TEST_F(MessageMgrTest, HandlersRunInTheOrderTheyWereAdded) {
    MessageMgr::AddMsgListener("CarMerge", Recorder("a"));
    MessageMgr::AddMsgListener("CarMerge", Recorder("b"));
    MessageMgr::AddMsgListener("GoToPlay", Recorder("other"));
    MessageMgr::SendMessage("CarMerge", {"Merged", 3});
    EXPECT_EQ(calls, (Calls{"a:Merged", "b:Merged"}));
}

TEST_F(MessageMgrTest, SameHandlerTwiceRunsTwiceAndOneRemovalLeavesOne) {
    MsgHandler h = Recorder("h");
    MsgHandler twin = Recorder("h");  // same function, another handler
    MessageMgr::AddMsgListener("UIPlay", h);
    MessageMgr::AddMsgListener("UIPlay", h);
    MessageMgr::AddMsgListener("UIPlay", twin);
    MessageMgr::SendMessage("UIPlay", {"k", {}});
    EXPECT_EQ(calls.size(), 3u);

    calls.clear();
    // The list is h, h, twin. One removal takes a single entry, so the counts go 3, 2, 1, and the
    // twin is never taken for h.
    MessageMgr::RemoveMsgListener("UIPlay", h);
    MessageMgr::SendMessage("UIPlay", {"k", {}});
    EXPECT_EQ(calls.size(), 2u);

    calls.clear();
    MessageMgr::RemoveMsgListener("UIPlay", MsgHandler(h));  // a copy is the same handler
    MessageMgr::SendMessage("UIPlay", {"k", {}});
    EXPECT_EQ(calls.size(), 1u);  // only the twin is left
}

TEST_F(MessageMgrTest, MessageBeforeTheFirstListenerIsLost) {
    // Nothing is queued for later: a listener added after the send does not get this message.
    MessageMgr::SendMessage("UIGameOffline", {"Show", 1});
    MessageMgr::AddMsgListener("UIGameOffline", Recorder("panel"));
    EXPECT_TRUE(calls.empty());
    MessageMgr::SendMessage("UIGameOffline", {"Show", 1});
    EXPECT_EQ(calls, (Calls{"panel:Show"}));
}

TEST_F(MessageMgrTest, HandlerAddedDuringDeliveryGetsTheSameMessage) {
    MsgHandler late = Recorder("late");
    MessageMgr::AddMsgListener("MidLoading", MsgHandler([&](const MessageKeyValue& kv) {
                                   calls.push_back("first:" + kv.key);
                                   // The delivery looks at the live list, so an entry appended now
                                   // is still reached in the same pass.
                                   MessageMgr::AddMsgListener("MidLoading", late);
                               }));
    MessageMgr::SendMessage("MidLoading", {"NextScene", std::string("MainScene")});
    EXPECT_EQ(calls, (Calls{"first:NextScene", "late:NextScene"}));
}

TEST_F(MessageMgrTest, RemovingAHandlerDuringDeliverySkipsTheNextOne) {
    MsgHandler self;
    // The lambda takes self by reference because self gets its value only after the lambda is
    // made; a copy would hold the empty handler.
    self = MsgHandler([&](const MessageKeyValue&) {
        calls.push_back("self");
        MessageMgr::RemoveMsgListener("FlyCoin", self);
    });
    MessageMgr::AddMsgListener("FlyCoin", self);
    MessageMgr::AddMsgListener("FlyCoin", Recorder("skipped"));
    MessageMgr::AddMsgListener("FlyCoin", Recorder("third"));
    MessageMgr::SendMessage("FlyCoin", {"k", {}});
    // The delivery goes by position: self at 0 removes itself, "skipped" moves to 0, and the loop
    // goes on at 1 with "third".
    EXPECT_EQ(calls, (Calls{"self", "third:k"}));

    calls.clear();
    MessageMgr::SendMessage("FlyCoin", {"k", {}});
    EXPECT_EQ(calls, (Calls{"skipped:k", "third:k"}));
}

TEST_F(MessageMgrTest, RemovingTheChannelDuringDeliveryFinishesThatDelivery) {
    MessageMgr::AddMsgListener("Purchase", MsgHandler([&](const MessageKeyValue&) {
                                   calls.push_back("first");
                                   MessageMgr::RemoveAllMsgListener();
                               }));
    MessageMgr::AddMsgListener("Purchase", Recorder("second"));
    MessageMgr::SendMessage("Purchase", {"k", {}});
    // Unlike the removal of one handler, dropping all channels leaves the running delivery its
    // full list; only the next message finds nobody.
    EXPECT_EQ(calls, (Calls{"first", "second:k"}));
    calls.clear();
    MessageMgr::SendMessage("Purchase", {"k", {}});
    EXPECT_TRUE(calls.empty());
}

TEST_F(MessageMgrTest, HandlerThatFailsStopsTheDelivery) {
    MessageMgr::AddMsgListener(
        "GameGuide", MsgHandler([](const MessageKeyValue&) { throw std::runtime_error("broken panel"); }));
    MessageMgr::AddMsgListener("GameGuide", Recorder("after"));
    // The exception passes through SendMessage to the sender, and handlers further down the list
    // do not run.
    EXPECT_THROW(MessageMgr::SendMessage("GameGuide", {"k", {}}), std::runtime_error);
    EXPECT_TRUE(calls.empty());
}

TEST_F(MessageMgrTest, RemovalsOfUnknownHandlersOrChannelsDoNothing) {
    MessageMgr::AddMsgListener("UnlockPark", MsgHandler());  // an empty handler is skipped
    MessageMgr::AddMsgListener("UnlockPark", Recorder("kept"));
    // A newly made recorder matches no entry, so nothing is removed.
    MessageMgr::RemoveMsgListener("UnlockPark", Recorder("never added"));
    MessageMgr::RemoveMsgListener("NoSuchChannel", Recorder("x"));
    MessageMgr::RemoveMsgListener("NoSuchChannel");
    MessageMgr::SendMessage("UnlockPark", {"k", {}});
    EXPECT_EQ(calls, (Calls{"kept:k"}));

    // Without a handler argument the whole channel goes.
    MessageMgr::RemoveMsgListener("UnlockPark");
    MessageMgr::SendMessage("UnlockPark", {"k", {}});
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(MessageMgrTest, ValueOfAnyTypeReachesTheHandler) {
    std::vector<std::string> names;
    int called = 0;
    MessageMgr::AddMsgListener("UIMidLoading", MsgHandler([&](const MessageKeyValue& kv) {
                                   // Get gives a pointer only when the stored type is the one
                                   // asked for, so a handler can try several types in turn.
                                   if (auto* list = kv.Get<std::vector<std::string>>()) names = *list;
                                   if (auto* callback = kv.Get<std::function<void()>>()) (*callback)();
                                   EXPECT_EQ(kv.Get<int>(), nullptr);  // another type is not taken
                               }));
    MessageMgr::SendMessage("UIMidLoading", {"HideUIs", std::vector<std::string>{"UIPlay", "UIStart"}});
    // Wrapped as std::function on purpose: a bare lambda has a type of its own and would not match
    // the Get above.
    MessageMgr::SendMessage("UIMidLoading", {"SceneLoadedAct", std::function<void()>([&] { ++called; })});
    EXPECT_EQ(names, (std::vector<std::string>{"UIPlay", "UIStart"}));
    EXPECT_EQ(called, 1);
}

TEST_F(MessageMgrTest, ANewGameStartsWithoutListeners) {
    MessageMgr::AddMsgListener("CarMerge", Recorder("old game"));
    // The listeners go with the singletons, so handlers of an earlier game, and whatever they
    // captured, are not called again.
    eng::Singletons::ResetAll();
    MessageMgr::SendMessage("CarMerge", {"k", {}});
    EXPECT_TRUE(calls.empty());
}
