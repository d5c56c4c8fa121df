/*
 * Plays through the panels that shorten or skip a wait: the skip panel for slot countdowns, the
 * widget over the locked slot, the two unlock panels and the skip panel for cars being built. A
 * test shows a panel, hands it its data or callbacks by message, runs frames so that it updates,
 * and then taps objects by path or watches a video. Results are read from the gems, the saved
 * keys, the sounds and the managers behind the panels. Frames matter throughout: some effects come
 * with the tap, others one or more frames later.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/data/Templates.h"
#include "park/BuyCarMgr.h"
#include "park/ParkUnlockListener.h"
#include "park/ParksUnlockMgr.h"
#include "park/UIGameSkipTime.h"
#include "park/UISkipDeveloping.h"
#include "park/UIUnlockPark.h"
#include "park/UIUnlockParkTip.h"
#include "tests/support/LogCapture.h"
#include "tests/unit/park/EconomyTestFixture.h"

namespace {

class PanelTest : public EconomyTest {
protected:
    void SetUp() override { LaunchGame(); }
    void Show(const char* tag) {
        UIManager::ShowUI(tag);
        host.RunFrames(40);  // past the entry animation
    }
    static bool IsOpen(const char* tag) { return UIManager::IsUIActiveByTag(tag); }
    // The std::any holds exactly the type passed in, so callers spell out std::function or
    // std::string and do not pass a bare lambda or literal.
    static void Send(const char* channel, const char* key, std::any value) {
        MessageMgr::SendMessage(channel, MessageKeyValue(key, std::move(value)));
    }
    // False both when the panel has no such part and when the part or one of its parents is
    // inactive.
    static bool PartShown(const char* tag, const std::string& path) {
        eng::GameObject* part = PanelPart(tag, path);
        return part && part->activeInHierarchy();
    }
    static bool Unlocked(int slot) {
        return MergeInfoMgr::Instance().GetParkUnitInfo("Park_" + std::to_string(slot))->Unlocked;
    }
};

// The skip panel as a caller sees it: what it was handed and what it did.
class SkipTimeTest : public PanelTest {
protected:
    // Shown first, then handed the callbacks in the same frame, as every opener does.
    void Open() {
        // Showing the panel clears the callbacks of the opener before, so any sent earlier would
        // be lost. A frame without UpdateTimeAct closes the panel, so they all have to arrive
        // before the next frame.
        UIManager::ShowUI(UITagType::UIGameSkipTime);
        Send("UIGameSkipTime", "OnClickSkipTimeAct", std::function<void()>([this] { ++videos; }));
        Send("UIGameSkipTime", "OnClickSkipNowAct", std::function<void()>([this] { ++finishes; }));
        Send("UIGameSkipTime", "SkipFailAct", std::function<void()>([this] { ++fails; }));
        // Reads the member at each call, so a test changes the time left by assigning to left.
        Send("UIGameSkipTime", "UpdateTimeAct", std::function<int()>([this] { return left; }));
        Send("UIGameSkipTime", "ShowFinishNowHandTipAct", std::function<bool()>([this] { return hint; }));
        host.RunFrames(40);
    }
    int left = 600;
    bool hint = false;
    int videos = 0;
    int finishes = 0;
    int fails = 0;
};

}  // namespace

// The price is the time left divided by 180 s, rounded up: 181 s cost 2 gems and 180 s cost 1.
// From 10 s down the free button replaces the paid one, though GemCost still gives 1.
TEST_F(SkipTimeTest, FinishingNowCostsAGemPerStartedThreeMinutesAndIsFreeInTheLastTenSeconds) {
    Open();
    struct Case {
        int left;
        int gems;
        bool free;
    } cases[] = {{181, 2, false}, {180, 1, false}, {11, 1, false}, {10, 1, true}, {1, 1, true}};
    auto* panel = UIManager::Get<UIGameSkipTime>(UITagType::UIGameSkipTime);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.left);
        left = c.left;
        host.RunFrames(1);
        EXPECT_EQ(panel->GemCost(), c.gems);
        EXPECT_EQ(PartShown(UITagType::UIGameSkipTime, "Root/FinishNowFree"), c.free);
        EXPECT_EQ(PartShown(UITagType::UIGameSkipTime, "Root/FinishNow"), !c.free);
    }
    // Back up from the last case's 1 s, so the paid button and its price have to return.
    left = 181;
    host.RunFrames(1);
    EXPECT_EQ(host.TextOf("UIGameSkipTime/Root/UpgradeTimeText"), "00h. 03m. 01s.");
    EXPECT_EQ(host.TextOf("UIGameSkipTime/Root/FinishNow/GemCost"), "2");
    // Twelve hours: 43200 / 180 = 240, with nothing to round.
    EXPECT_EQ(SkipCountdownPanel::GemCostFor(43200), 240);
}

TEST_F(SkipTimeTest, PayingExactlyTheGemsLeavesNoneAndFinishes) {
    Prefs().SetPlayerDiamond(4);
    // 700 / 180 is about 3.9, rounded up to 4, which is exactly the balance.
    left = 700;  // 4 gems
    Open();
    EXPECT_TRUE(host.Tap("UIGameSkipTime/Root/FinishNow"));
    EXPECT_EQ(Prefs().PlayerDiamond(), 0);
    EXPECT_EQ(finishes, 1);
    EXPECT_FALSE(IsOpen(UITagType::UIGameSkipTime));
    EXPECT_TRUE(Played("costCoin"));
}

TEST_F(SkipTimeTest, TooFewGemsSpendNothingAndTellTheOpener) {
    // One gem short of the price of 4: the balance stays whole, SkipFailAct runs in place of the
    // finish, and the panel closes all the same.
    Prefs().SetPlayerDiamond(3);
    left = 700;
    Open();
    EXPECT_TRUE(host.Tap("UIGameSkipTime/Root/FinishNow"));
    EXPECT_EQ(Prefs().PlayerDiamond(), 3);
    EXPECT_EQ(finishes, 0);
    EXPECT_EQ(fails, 1);
    EXPECT_FALSE(IsOpen(UITagType::UIGameSkipTime));
    EXPECT_TRUE(Played("NoMoney"));
}

TEST_F(SkipTimeTest, WithoutAFinishToSellNoGemsAreTaken) {
    Prefs().SetPlayerDiamond(50);
    Open();
    // An empty value takes the callback away while the panel is open. The tap then has nothing to
    // run, so it must not charge; it logs one warning and closes the panel.
    Send("UIGameSkipTime", "OnClickSkipNowAct", std::any());  // cleared
    LogCapture log;
    EXPECT_TRUE(host.Tap("UIGameSkipTime/Root/FinishNow"));
    EXPECT_EQ(Prefs().PlayerDiamond(), 50);
    EXPECT_FALSE(IsOpen(UITagType::UIGameSkipTime));
    EXPECT_EQ(log.Lines(eng::LogLevel::Warning).size(), 1u);
}

TEST_F(SkipTimeTest, TheVideoAndTheFreeFinishRunTheOpenersCallbacks) {
    Open();
    ASSERT_TRUE(WatchVideo(UITagType::UIGameSkipTime, "Root/WatchAdBtn"));
    EXPECT_EQ(videos, 1);
    // The callback here just counts and left stays at 600, so the panel has no reason to close.
    EXPECT_TRUE(IsOpen(UITagType::UIGameSkipTime));
    // Within the last 10 s, so the free button is the one on screen.
    left = 5;
    host.RunFrames(1);
    EXPECT_TRUE(host.Tap("UIGameSkipTime/Root/FinishNowFree"));
    EXPECT_EQ(finishes, 1);
    EXPECT_FALSE(IsOpen(UITagType::UIGameSkipTime));
}

TEST_F(SkipTimeTest, ANewShowDropsThePreviousOpenersCallbacks) {
    Open();
    hint = true;
    host.RunFrames(1);
    EXPECT_TRUE(PartShown(UITagType::UIGameSkipTime, "Root/FInishNowHandTip"));
    // Shown again while still open. The callbacks are checked before a frame runs, so it is the
    // show itself that drops them.
    UIManager::ShowUI(UITagType::UIGameSkipTime);
    auto* panel = UIManager::Get<UIGameSkipTime>(UITagType::UIGameSkipTime);
    EXPECT_FALSE(panel->OnClickSkipNow);
    EXPECT_FALSE(panel->UpdateTimeAct);
    host.RunFrames(1);  // no time to show: it closes
    EXPECT_FALSE(IsOpen(UITagType::UIGameSkipTime));
}

namespace {

// The slot-unlock widget as the main scene holds it, over the canvas.
const char* kListener = R"({
  "name": "ParkUnlockListener", "layer": 5,
  "transform": {"kind": "RectTransform", "sizeDelta": [300, 200]},
  "components": [{"type": "ParkUnlockListener", "fields": {
      "Root": "", "UnlockBtn": "UnlockBtn", "SkipBtn": "SkipBtn",
      "UnlockTimeText": "UnlockBtn/Time", "LeftTimeText": "SkipBtn/Time", "UnlockParkHandTip": "Hand"}}],
  "children": [
    {"name": "UnlockBtn", "transform": {"kind": "RectTransform", "sizeDelta": [200, 100]},
     "components": [{"type": "Image"}],
     "children": [{"name": "Time", "transform": {"kind": "RectTransform"},
                   "components": [{"type": "Text", "fields": {"raycastTarget": false}}]}]},
    {"name": "SkipBtn", "transform": {"kind": "RectTransform", "sizeDelta": [200, 100]},
     "components": [{"type": "Image"}],
     "children": [{"name": "Time", "transform": {"kind": "RectTransform"},
                   "components": [{"type": "Text", "fields": {"raycastTarget": false}}]}]},
    {"name": "Hand", "transform": {"kind": "RectTransform"}}
  ]})";

class UnlockWidgetTest : public PanelTest {
protected:
    // The game has to be launched first, as the manager and the canvas used below come from it.
    void SetUp() override {
        PanelTest::SetUp();
        // Fixed positions in place of the board's: Park_17 at x 100, any other slot at x 200, both
        // plus the offset the widget asks for. Set before the widget is built, so its first
        // placement already uses them.
        ParksUnlockMgr::Instance().Hooks().parkUIPosition = [](const std::string& parkId,
                                                               const eng::Vector3& offset) {
            return std::optional<eng::Vector3>(eng::Vector3(parkId == "Park_17" ? 100.0f : 200.0f, 50, 0) +
                                               offset);
        };
        widget = eng::Templates::Build(eng::Json::parse(kListener), "test widget",
                                       UIManager::Canvas()->transform());
        host.RunFrames(1);
    }
    eng::GameObject* widget = nullptr;
};

}  // namespace

TEST_F(UnlockWidgetTest, TheWidgetFloatsOverTheSlotInLineAndFollowsItsCountdown) {
    EXPECT_TRUE(host.IsShown("ParkUnlockListener/UnlockBtn"));
    EXPECT_FALSE(host.IsShown("ParkUnlockListener/SkipBtn"));
    EXPECT_EQ(host.TextOf("ParkUnlockListener/UnlockBtn/Time"), "05:00");
    // The slot's (100, 50, 0) plus the widget's own offset, which adds 2 in z.
    EXPECT_EQ(widget->transform()->localPosition(), eng::Vector3(100, 50, 2));
    EXPECT_FALSE(host.IsShown("ParkUnlockListener/Hand"));  // the guide has not started

    // Guide step 0 brings up the hand; tapping the button moves the step to 1 and starts the
    // countdown.
    Prefs().SetUnlockParkGuide(0);
    host.RunFrames(1);
    EXPECT_TRUE(host.IsShown("ParkUnlockListener/Hand"));
    EXPECT_TRUE(host.Tap("ParkUnlockListener/UnlockBtn"));
    EXPECT_EQ(Prefs().UnlockParkGuide(), 1);
    EXPECT_TRUE(Played("upgrading"));
    // 300 - 60 = 240 s left, shown as 04:00, and the skip button has taken the place of the unlock
    // button.
    host.AdvanceClock(60);
    host.RunFrames(1);
    EXPECT_FALSE(host.IsShown("ParkUnlockListener/UnlockBtn"));
    EXPECT_TRUE(host.IsShown("ParkUnlockListener/SkipBtn"));
    EXPECT_EQ(host.TextOf("ParkUnlockListener/SkipBtn/Time"), "04:00");
}

TEST_F(UnlockWidgetTest, SkippingHandsTheCountdownToTheSkipPanel) {
    // Started on the manager directly, so the skip button is there without a tap on the unlock
    // button.
    ParksUnlockMgr::Instance().StartUnlock();
    host.RunFrames(1);
    EXPECT_TRUE(host.Tap("ParkUnlockListener/SkipBtn"));
    EXPECT_TRUE(IsOpen(UITagType::UIGameSkipTime));
    EXPECT_EQ(Prefs().UnlockParkGuide(), 2);
    host.RunFrames(40);
    EXPECT_TRUE(host.IsShown("UIGameSkipTime/Root/FInishNowHandTip"));
    // The full 300 s cost 2 gems, as 300 / 180 is rounded up.
    EXPECT_EQ(host.TextOf("UIGameSkipTime/Root/FinishNow/GemCost"), "2");

    // A video takes 900 s off the 5 minutes: the slot opens at the next tick and the panel closes.
    ASSERT_TRUE(WatchVideo(UITagType::UIGameSkipTime, "Root/WatchAdBtn"));
    host.RunFrames(2);
    EXPECT_TRUE(Unlocked(17));
    EXPECT_FALSE(IsOpen(UITagType::UIGameSkipTime));
    EXPECT_EQ(widget->transform()->localPosition(), eng::Vector3(200, 50, 2));  // over Park_18 now

    // Finishing Park_18 for its 4 gems.
    Prefs().SetPlayerDiamond(4);
    // Park_18 waits 600 s, and 600 / 180 rounds up to 4, so the gems are used up exactly.
    ParksUnlockMgr::Instance().StartUnlock();
    host.RunFrames(1);
    EXPECT_TRUE(host.Tap("ParkUnlockListener/SkipBtn"));
    host.RunFrames(40);
    EXPECT_TRUE(host.Tap("UIGameSkipTime/Root/FinishNow"));
    // Open right after the tap, without a frame in between; a paid finish does not wait for the
    // tick.
    EXPECT_TRUE(Unlocked(18));
    EXPECT_EQ(Prefs().PlayerDiamond(), 0);
    EXPECT_EQ(Prefs().UnlockParkGuide(), 3);
    EXPECT_EQ(ParksUnlockMgr::Instance().LockingParkId(), "Park_19");
}

// The countdown on offer ends while the panel is up. The panel has to close by itself and leave
// the gems alone, or the player could pay for a slot that is already open.
TEST_F(UnlockWidgetTest, ASlotOpenedWhileTheSkipPanelIsUpIsNeverPaidFor) {
    Prefs().SetPlayerDiamond(10);
    ParksUnlockMgr::Instance().StartUnlock();
    host.RunFrames(1);
    EXPECT_TRUE(host.Tap("ParkUnlockListener/SkipBtn"));
    host.RunFrames(40);
    MergeInfoMgr::Instance().UnlockNewPark(17);  // a new car level opens Park_17 meanwhile
    host.RunFrames(2);
    EXPECT_FALSE(IsOpen(UITagType::UIGameSkipTime));
    EXPECT_EQ(Prefs().PlayerDiamond(), 10);
    EXPECT_EQ(ParksUnlockMgr::Instance().LockingParkId(), "Park_18");
    // Park_18 has not been started, so the widget is back to its unlock button.
    EXPECT_TRUE(host.IsShown("ParkUnlockListener/UnlockBtn"));
}

TEST_F(UnlockWidgetTest, TheWidgetGoesOnceEverySlotIsOpen) {
    MergeInfoMgr::Instance().UnlockAllParks();
    host.RunFrames(1);
    // Looks at the widget's own flag, so a hidden parent would not satisfy it.
    EXPECT_FALSE(widget->activeSelf());
}

TEST_F(PanelTest, TheVideoUnlockPanelOpensItsSlotAndCannotBeClosedDuringItsEntry) {
    UIManager::ShowUI(UITagType::UIUnlockPark);
    Send("UnlockPark", "ParkId", std::string("Park_17"));
    host.RunFrames(45);  // 0.64 s: the buttons are still sliding in
    EXPECT_TRUE(host.IsShown("UIUnlockPark/Root/Close"));
    // The tap does reach the button, but the panel ignores it until EnableClose is set.
    EXPECT_TRUE(host.Tap("UIUnlockPark/Root/Close"));
    EXPECT_TRUE(IsOpen(UITagType::UIUnlockPark));
    // 45 + 25 = 70 frames, about 1 s at the rate given above.
    host.RunFrames(25);  // past 0.9 s
    EXPECT_TRUE(UIManager::Get<UIUnlockPark>(UITagType::UIUnlockPark)->EnableClose);
    EXPECT_TRUE(host.Tap("UIUnlockPark/Root/Close"));
    EXPECT_FALSE(IsOpen(UITagType::UIUnlockPark));
    EXPECT_TRUE(Played("Hide"));
    EXPECT_FALSE(Unlocked(17));

    UIManager::ShowUI(UITagType::UIUnlockPark);
    // The slot is named again for the new show.
    Send("UnlockPark", "ParkId", std::string("Park_17"));
    host.RunFrames(70);
    // Forgets the sounds so far, so the checks below hear just what follows the video.
    eng::AudioSource::ClearPlayLog();
    ASSERT_TRUE(WatchVideo(UITagType::UIUnlockPark, "Root/UnlockByVideo"));
    EXPECT_TRUE(Unlocked(17));
    EXPECT_FALSE(IsOpen(UITagType::UIUnlockPark));
    EXPECT_FALSE(Played("unlockpark"));  // a moment later
    host.RunFrames(3);
    EXPECT_TRUE(Played("unlockpark"));
    // The panel opened the slot on the park itself, and within those frames the timer has moved
    // on.
    EXPECT_EQ(ParksUnlockMgr::Instance().LockingParkId(), "Park_18");
}

TEST_F(PanelTest, TheUnlockTipStartsTheCountdownOrOpensTheSlotForAVideo) {
    Show(UITagType::UIUnlockParkTip);
    EXPECT_EQ(host.TextOf("UIUnlockParkTip/Root/TimeTip"), "in 05:00");
    EXPECT_TRUE(host.Tap("UIUnlockParkTip/Root/UnlockByTime"));
    EXPECT_EQ(ParksUnlockMgr::Instance().LockingParkState(), LockingParkState::OnCountdown);
    EXPECT_FALSE(IsOpen(UITagType::UIUnlockParkTip));
    // Kept to compare with later: the clock moves 30 s before the second tap, so a restarted
    // countdown would save a different text.
    const std::string start = Saved("ParkUnlockStartTime");

    host.AdvanceClock(30);
    Show(UITagType::UIUnlockParkTip);
    EXPECT_TRUE(host.Tap("UIUnlockParkTip/Root/UnlockByTime"));  // one runs already: nothing changes
    EXPECT_EQ(Saved("ParkUnlockStartTime"), start);
    EXPECT_FALSE(IsOpen(UITagType::UIUnlockParkTip));

    Show(UITagType::UIUnlockParkTip);
    // The video opens the slot in the middle of its countdown, and the timer then goes on to
    // Park_18.
    ASSERT_TRUE(WatchVideo(UITagType::UIUnlockParkTip, "Root/UnlockByVideo"));
    EXPECT_FALSE(Unlocked(17));  // applied on the next frame
    host.RunFrames(1);
    EXPECT_TRUE(Unlocked(17));
    EXPECT_FALSE(IsOpen(UITagType::UIUnlockParkTip));
    EXPECT_EQ(ParksUnlockMgr::Instance().LockingParkId(), "Park_18");
}

namespace {

class SkipDevelopingTest : public PanelTest {
protected:
    // Shows the panel, tells it by message which car level it is about, and runs 40 frames so that
    // it can be tapped.
    void Open(int lv) {
        UIManager::ShowUI(UITagType::UISkipDeveloping);
        Send("UISkipDeveloping", "CarLv", lv);
        host.RunFrames(40);
    }
    static BuyCarMgr& Market() { return BuyCarMgr::Instance(); }
};

}  // namespace

TEST_F(SkipDevelopingTest, AVideoTakesFifteenMinutesOffAndThePanelClosesWhenTheCarIsReady) {
    // 546 / 180 is just above 3, so the price rounds up to 4 gems.
    Market().PurchaseCar(14);  // 9.1 minutes: 546 s
    host.RunFrames(1);
    Open(14);
    EXPECT_EQ(host.TextOf("UISkipDeveloping/Root/FinishNow/GemCost"), "4");
    EXPECT_TRUE(host.IsShown("UISkipDeveloping/Root/FInishNowHandTip"));
    ASSERT_TRUE(WatchVideo(UITagType::UISkipDeveloping, "Root/WatchAdBtn"));
    // The whole 900 s are recorded although 546 were enough; the build is then ready at a later
    // frame.
    EXPECT_EQ(Market().GetDevelopInfo(14)->SkipSeconds, 900);
    host.RunFrames(2);
    EXPECT_TRUE(Market().GetDevelopInfo(14)->Ready);
    EXPECT_TRUE(Market().HasCarReady());
    EXPECT_FALSE(IsOpen(UITagType::UISkipDeveloping));
}

TEST_F(SkipDevelopingTest, GemsFinishTheBuildAndEndTheGuide) {
    Market().PurchaseCar(12);  // 348 s: 2 gems
    Prefs().SetPlayerDiamond(5);
    host.RunFrames(1);
    Open(12);
    EXPECT_TRUE(host.Tap("UISkipDeveloping/Root/FinishNow"));
    // 5 - 2 = 3 gems are left.
    EXPECT_EQ(Prefs().PlayerDiamond(), 3);
    // Ready as soon as the gems are paid, while the panel closes a frame later.
    EXPECT_TRUE(Market().GetDevelopInfo(12)->Ready);
    EXPECT_EQ(Market().ClickedFinishNowGuide(), 1);
    EXPECT_TRUE(Played("costCoin"));
    host.RunFrames(1);
    EXPECT_FALSE(IsOpen(UITagType::UISkipDeveloping));
}

TEST_F(SkipDevelopingTest, TooFewGemsCloseTheMarketForTheGemShop) {
    Market().PurchaseCar(12);
    // One gem against a price of 2: nothing is spent, the build goes on, and the gem shop opens in
    // place of the panel.
    Prefs().SetPlayerDiamond(1);
    host.RunFrames(1);
    Open(12);
    EXPECT_TRUE(host.Tap("UISkipDeveloping/Root/FinishNow"));
    EXPECT_EQ(Prefs().PlayerDiamond(), 1);
    EXPECT_FALSE(Market().GetDevelopInfo(12)->Ready);
    EXPECT_FALSE(IsOpen(UITagType::UISkipDeveloping));
    EXPECT_TRUE(IsOpen(UITagType::UIGemShop));
    EXPECT_TRUE(Played("NoMoney"));
}

TEST_F(SkipDevelopingTest, TheLastTenSecondsFinishFreeAndABuildThatIsGoneClosesThePanel) {
    Market().PurchaseCar(1);  // 30 s
    // Leaves 30 - 21 = 9 s, inside the 10 s in which finishing is free.
    host.AdvanceClock(21);
    host.RunFrames(1);
    Open(1);
    EXPECT_TRUE(host.IsShown("UISkipDeveloping/Root/FinishNowFree"));
    EXPECT_TRUE(host.Tap("UISkipDeveloping/Root/FinishNowFree"));
    EXPECT_TRUE(Market().GetDevelopInfo(1)->Ready);
    host.RunFrames(1);
    EXPECT_FALSE(IsOpen(UITagType::UISkipDeveloping));

    // Level 3 was not bought, so the panel finds no build to count down and closes instead of
    // staying open empty.
    Open(3);  // no build of that level
    host.RunFrames(1);
    EXPECT_FALSE(IsOpen(UITagType::UISkipDeveloping));
}
