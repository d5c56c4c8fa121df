// A screen that is not built yet still lets the player out: its Close button and the back key.
#include <gtest/gtest.h>

#include "core/PendingPanel.h"
#include "core/UIManager.h"
#include "tests/support/GameHost.h"

namespace {

class PendingPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* tag : {"UIPendingProbe", "UIPendingHome", "UIPendingOther"})
            UIManager::RegisterPendingPanelClass(tag, [] { return std::make_unique<PendingPanel>(); });
        host.LaunchFirstScene();
        host.RunFrames(2);
        UIManager::HideAll();
        UIManager::SetMainUI("UIPendingHome");
    }
    static bool Shown(const char* tag) { return UIManager::IsUIActiveByTag(tag); }
    GameHost host;
};

}  // namespace

TEST_F(PendingPanelTest, BackKeyAndCloseLeaveItAndBringBackTheMainPanelOnAnEmptyScreen) {
    for (bool byBack : {true, false}) {
        SCOPED_TRACE(byBack ? "back key" : "close button");
        UIManager::HideAll();
        UIManager::ShowUI("UIPendingProbe");
        host.RunFrames(1);
        ASSERT_EQ(UIManager::TopUI(), "UIPendingProbe");
        EXPECT_TRUE(host.TextOf("UIPendingProbe/Root/Title").has_value());
        if (byBack)
            host.Back();
        else
            ASSERT_TRUE(host.Tap("UIPendingProbe/Root/Close"));
        EXPECT_FALSE(Shown("UIPendingProbe"));
        EXPECT_EQ(UIManager::TopUI(), "UIPendingHome");
    }
}

TEST_F(PendingPanelTest, ClosingOverAnotherPanelLeavesThatPanelOnTop) {
    // Made in this order, the lower panel looks at the key after the top one has closed.
    UIManager::ShowUI("UIPendingProbe");
    UIManager::HideUI("UIPendingProbe");
    UIManager::ShowUI("UIPendingOther");
    UIManager::ShowUI("UIPendingProbe");
    host.RunFrames(1);
    host.Back();
    EXPECT_FALSE(Shown("UIPendingProbe"));
    EXPECT_FALSE(Shown("UIPendingHome"));
    EXPECT_EQ(UIManager::TopUI(), "UIPendingOther");
}
