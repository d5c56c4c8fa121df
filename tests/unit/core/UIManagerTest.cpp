/*
 * Checks how panels are stacked, drawn, notified and ticked, and what the tag table holds. Test
 * panels write each callback into one shared event list, which the tests clear before the step
 * they care about and then compare with an exact sequence. SetUp has to register the panel
 * factories and supply a canvas before the first ShowUI, because creating a test panel uses both.
 * Ticks come from a UIManager component that the tick tests add themselves, and a hook lets one
 * panel's tick change other panels in mid-frame.
 */
#include <gtest/gtest.h>

#include <functional>

#include "core/UIManager.h"
#include "tests/support/GameHost.h"

namespace {

// Global because the panels are made by the manager's factories, which give a test no direct
// handle on them.
std::vector<std::string> gEvents;
// What a panel's tick does besides noting it (a panel that opens, closes or drops another).
std::function<void(const std::string& tag)> gOnUpdate;

// A panel that builds a bare object under the canvas instead of loading a template.
class TestPanel : public UIBase {
public:
    // Needs a tag that is in the tag table and a canvas already set, as neither pointer is
    // checked. Listening for messages starts here, so a panel hears nothing sent before its
    // creation. The handler copies the tag because it outlives this call.
    void OnCreate(const std::string& tag) override {
        tag_ = tag;
        PanelLayer = UITagType::Find(tag)->layer;
        ThisPanel = eng::GameObject::Create(tag, UIManager::Canvas()->transform());
        gEvents.push_back(tag + ".OnCreate");
        ReceiveMsg(tag, [tag](const MessageKeyValue& kv) { gEvents.push_back(tag + ".msg " + kv.key); });
    }
    void OnShow() override {
        UIBase::OnShow();
        gEvents.push_back(tag_ + ".OnShow");
    }
    void OnHide() override {
        UIBase::OnHide();
        gEvents.push_back(tag_ + ".OnHide");
    }
    void OnFocused() override { gEvents.push_back(tag_ + ".OnFocused"); }
    void OnRefocused() override { gEvents.push_back(tag_ + ".OnRefocused"); }
    void OnLostFocus() override { gEvents.push_back(tag_ + ".OnLostFocus"); }
    void Update() override {
        gEvents.push_back(tag_ + ".Update");
        if (gOnUpdate) gOnUpdate(tag_);
    }
};

class UIManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Both globals outlive a test, so leftovers from the one before must go first.
        gEvents.clear();
        gOnUpdate = nullptr;
        for (const char* tag : {UITagType::UIShop, UITagType::UISetting, UITagType::UIStart, UITagType::UICarCollection,
                                UITagType::UIRank})
            UIManager::RegisterPanelClass(tag, [] { return std::make_unique<TestPanel>(); });
        UIManager::SetCanvas(eng::GameObject::Create("Canvas"));
    }
    // A larger sibling index is drawn later and so lies on top. The panel must have been shown
    // once, or there is no object to ask.
    int DrawIndex(const std::string& tag) { return UIManager::GetUI(tag)->ThisPanel->transform()->GetSiblingIndex(); }
    GameHost host;
};

}  // namespace

TEST_F(UIManagerTest, HigherLayerStaysAboveOnTheStackAndOnScreen) {
    UIManager::ShowUI(UITagType::UISetting);  // Highest
    UIManager::ShowUI(UITagType::UIShop);     // Low
    // The stack lists the top panel first. UIShop was shown last, yet its Low layer keeps it under
    // the Highest one.
    EXPECT_EQ(UIManager::UIStack(), (std::vector<std::string>{"UISetting", "UIShop"}));
    EXPECT_GT(DrawIndex("UISetting"), DrawIndex("UIShop"));
    EXPECT_EQ(UIManager::TopUI(), "UISetting");
}

TEST_F(UIManagerTest, ReshowMovesToTopAndFocusesWithoutShow) {
    UIManager::ShowUI(UITagType::UIShop);
    UIManager::ShowUI(UITagType::UIStart);
    EXPECT_EQ(UIManager::TopUI(), "UIStart");
    gEvents.clear();
    UIManager::ShowUI(UITagType::UIShop);
    EXPECT_EQ(UIManager::TopUI(), "UIShop");
    // A panel that is already showing gets no OnShow, and the panel it overtakes is not told that
    // it lost focus.
    EXPECT_EQ(gEvents, (std::vector<std::string>{"UIShop.OnFocused"}));
    EXPECT_GT(DrawIndex("UIShop"), DrawIndex("UIStart"));
}

TEST_F(UIManagerTest, FirstShowCreatesAndFocusesButDoesNotShow) {
    UIManager::ShowUI(UITagType::UIShop);
    EXPECT_EQ(gEvents, (std::vector<std::string>{"UIShop.OnCreate", "UIShop.OnFocused"}));
    UIManager::HideUI(UITagType::UIShop);
    gEvents.clear();
    UIManager::ShowUI(UITagType::UIShop);
    // OnShow comes only when a hidden panel returns. Work needed at every opening, the first
    // included, therefore belongs in OnFocused, which both paths call.
    EXPECT_EQ(gEvents, (std::vector<std::string>{"UIShop.OnShow", "UIShop.OnFocused"}));
}

TEST_F(UIManagerTest, HidingRefocusesEveryStackedPanel) {
    UIManager::ShowUI(UITagType::UIShop);
    UIManager::ShowUI(UITagType::UIStart);
    UIManager::ShowUI(UITagType::UISetting);
    gEvents.clear();
    UIManager::HideUI(UITagType::UISetting);
    // The hidden panel is told first, focus before hide. Then the rest of the stack is refocused
    // from the top down, so UIShop hears it although it was never directly under UISetting.
    EXPECT_EQ(gEvents, (std::vector<std::string>{"UISetting.OnLostFocus", "UISetting.OnHide", "UIStart.OnRefocused",
                                                 "UIShop.OnRefocused"}));
    EXPECT_FALSE(UIManager::IsUIActiveByTag(UITagType::UISetting));
    // Hiding keeps the panel and its object and only makes the object inactive.
    EXPECT_FALSE(UIManager::GetUI("UISetting")->ThisPanel->activeSelf());
}

TEST_F(UIManagerTest, HideAllEmptiesTheStackWithoutRefocus) {
    UIManager::ShowUI(UITagType::UIShop);
    UIManager::ShowUI(UITagType::UIStart);
    gEvents.clear();
    UIManager::HideAll();
    EXPECT_EQ(UIManager::TopUI(), "None");
    // Here each panel gets OnHide before OnLostFocus, the reverse of HideUI, so a panel must not
    // rely on one order of the two.
    EXPECT_EQ(gEvents, (std::vector<std::string>{"UIShop.OnHide", "UIShop.OnLostFocus", "UIStart.OnHide",
                                                 "UIStart.OnLostFocus"}));
}

TEST_F(UIManagerTest, UnknownAndNeverShownTags) {
    EXPECT_FALSE(UIManager::IsUIActiveByTag(UITagType::UIRank));
    UIManager::HideUI(UITagType::UIRank);  // nothing happens
    EXPECT_TRUE(gEvents.empty());
    // An unknown tag is an error when shown, unlike hiding a known panel that was never created.
    EXPECT_THROW(UIManager::ShowUI("UINotAPanel"), BuildFault);
}

TEST_F(UIManagerTest, MessageBeforeFirstShowIsLost) {
    // No panel listens yet and the message is not queued for a later one.
    MessageMgr::SendMessage("UIRank", MessageKeyValue("Early", 1));
    UIManager::ShowUI(UITagType::UIRank);
    MessageMgr::SendMessage("UIRank", MessageKeyValue("Late", 2));
    EXPECT_EQ(gEvents.back(), "UIRank.msg Late");
    EXPECT_EQ(std::count(gEvents.begin(), gEvents.end(), "UIRank.msg Early"), 0);
}

TEST_F(UIManagerTest, OnlyShownPanelsTickInCreationOrder) {
    auto* mgr = eng::GameObject::Create("UIRoot")->AddComponent<UIManager>();
    mgr->ShowPreUI = false;
    UIManager::ShowUI(UITagType::UIStart);
    UIManager::ShowUI(UITagType::UIShop);
    UIManager::HideUI(UITagType::UIStart);
    gEvents.clear();
    host.RunFrames(1);
    // UIStart was created first but is hidden, so it gets no tick.
    EXPECT_EQ(gEvents, (std::vector<std::string>{"UIShop.Update"}));
}

TEST_F(UIManagerTest, TicksFollowPanelsAnEarlierTickOpensClosesOrDestroys) {
    auto* mgr = eng::GameObject::Create("UIRoot")->AddComponent<UIManager>();
    mgr->ShowPreUI = false;
    for (const char* tag : {UITagType::UIStart, UITagType::UIShop, UITagType::UISetting})
        UIManager::ShowUI(tag);
    // Created but hidden, so that a later case can reopen it from inside a tick.
    UIManager::HideUI(UITagType::UISetting);
    host.RunFrames(1);
    // Opening and closing panels also adds events, so only the ticks are picked out.
    auto ticks = [] {
        std::vector<std::string> out;
        for (const auto& e : gEvents)
            if (e.ends_with(".Update")) out.push_back(e);
        return out;
    };
    struct Case {
        const char* what;
        std::function<void()> byStart;  // done in UIStart's tick
        std::vector<std::string> ticks;
    };
    // The cases build on each other and their order matters: UIShop, closed in the second, is
    // still closed in the third and reopened in the fourth. Ticks run in creation order, UIStart,
    // UIShop, UISetting, so what UIStart does in its tick affects the later panels in that same
    // frame.
    const std::vector<Case> cases = {
        {"nothing changes", nullptr, {"UIStart.Update", "UIShop.Update"}},
        {"closes the next panel", [] { UIManager::HideUI(UITagType::UIShop); }, {"UIStart.Update"}},
        {"nothing changes again", nullptr, {"UIStart.Update"}},
        {"opens two later ones",
         [] {
             // Both were created before this frame and come after UIStart, so they tick at once.
             // UIRank, created during a tick further down, has to wait for the next frame.
             UIManager::ShowUI(UITagType::UIShop);
             UIManager::ShowUI(UITagType::UISetting);
         },
         {"UIStart.Update", "UIShop.Update", "UISetting.Update"}},
        {"destroys the next panel", [] { UIManager::DestroyUI(UITagType::UIShop); },
         {"UIStart.Update", "UISetting.Update"}},
        {"makes a new one", [] { UIManager::ShowUI(UITagType::UIRank); }, {"UIStart.Update", "UISetting.Update"}},
        {"and the new one ticks from then on", nullptr, {"UIStart.Update", "UISetting.Update", "UIRank.Update"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gEvents.clear();
        gOnUpdate = [&c](const std::string& tag) {
            // Cases without an action hold an empty function, and calling that would throw.
            if (tag == UITagType::UIStart && c.byStart) c.byStart();
        };
        host.RunFrames(1);
        EXPECT_EQ(ticks(), c.ticks);
    }
    // The hook refers to an entry of the local case list, so it must not outlive it.
    gOnUpdate = nullptr;
}

TEST(UITagType, EightySixTagsWithFoldersAndLayers) {
    EXPECT_EQ(UITagType::All().size(), 86u);
    // Folders are kept as written: they may end in a backslash or a slash, or be empty.
    EXPECT_STREQ(UITagType::Find("UIStart")->folder, "NewUIPrefab\\");
    EXPECT_EQ(UITagType::Find("UINoNetwork")->layer, UILayer::Highest);
    EXPECT_STREQ(UITagType::Find("UITrelmFinished")->folder, "UIPrefab/");
    EXPECT_STREQ(UITagType::Find("UIGameMission")->folder, "");
    EXPECT_EQ(UITagType::Find("Nope"), nullptr);
}
