// The Monster event's doors and the result bar: the entry pop-up and the event button as the
// window opens, runs, is seen through a clock set back and rests; the page dots; the result bar's
// share for the trucks at the line.
#include <gtest/gtest.h>

#include "core/UIManager.h"
#include "engine/core/GameObject.h"
#include "engine/data/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "monster/MonsterChestsMgr.h"
#include "monster/SpecialEventBtn.h"
#include "monster/SpecialEventTimeMgr.h"
#include "monster/UIMonsterFinished.h"
#include "monster/UISpecialEvent.h"
#include "park/MergeCarUpgradeMgr.h"
#include "tests/unit/park/PopupTestKit.h"

namespace {

constexpr int kDay = 86400;

// Starts each test before the event has opened: the best level is 5, the event needs 13, and its
// window lasts 3 days once open. Tests open it by raising the level to 13 and calling Pass.
class MonsterEventPanels : public PopupTest {
protected:
    void SetUp() override {
        PopupTest::SetUp();
        remote->SetActiveValue("cfg_monster_unlockLevel", "13");
        remote->SetActiveValue("cfg_monster_endDays", "3");
        MergeCarUpgradeMgr::Instance().SetMergedOutCarMaxLv(5);
    }
    static SpecialEventTimeMgr& Event() { return SpecialEventTimeMgr::Instance(); }
    // Moves the clock, has the event work out its state at once, then runs a frame so the panels
    // can show it. Pass(0) makes the event notice a new level without any time going by.
    void Pass(double seconds) {
        host.AdvanceClock(seconds);
        Event().UpdateMonsterTruckEventTime();
        Frames(1);
    }
    // The helpers below use the result unchecked, so the pop-up must have been shown before they
    // are called.
    static UISpecialEvent* PopUp() { return UIManager::Get<UISpecialEvent>(UITagType::UISpecialEvent); }
    // Counts a part as shown only if all its parents are active too. A name that is not found
    // reads as hidden.
    static bool PartShown(const std::string& name) {
        eng::GameObject* go = PopUp()->Child(name);
        return go && go->activeInHierarchy();
    }
    static std::string PartText(const std::string& name) {
        eng::GameObject* go = PopUp()->Child(name);
        auto* t = go ? go->GetComponent<eng::Text>() : nullptr;
        // The marker tells a missing label from one whose text is empty.
        return t ? t->text() : "<none>";
    }
    static float Fill(const std::string& name) {
        eng::GameObject* go = PopUp()->Child(name);
        auto* image = go ? go->GetComponent<eng::Image>() : nullptr;
        // -1 lies outside the 0 to 1 range of a fill, so a missing image cannot pass for an empty
        // bar.
        return image ? image->fillAmount() : -1;
    }
    static std::string Text(eng::GameObject* root, const std::string& path) {
        eng::Transform* t = root->transform()->Find(path);
        auto* text = t ? t->gameObject()->GetComponent<eng::Text>() : nullptr;
        return text ? text->text() : "<none>";
    }
    static bool ShownAt(eng::GameObject* root, const std::string& path) {
        eng::Transform* t = root->transform()->Find(path);
        return t && t->gameObject()->activeInHierarchy();
    }
};

}  // namespace

TEST_F(MonsterEventPanels, TheEntryPopUpShowsTheLevelToReachThenTheTimeLeftAndClosesItselfDuringARest) {
    UIManager::ShowUI(UITagType::UISpecialEvent);
    Settle();
    EXPECT_TRUE(PartShown("StartSoonBtn"));
    EXPECT_FALSE(PartShown("MonsterPlayBtn"));
    EXPECT_TRUE(PartShown("MonsterEventLevelTip"));
    EXPECT_FALSE(PartShown("MonsterEventTimeTip"));
    EXPECT_EQ(PartText("MonsterEventLevelText"), "Level  5 / 13");
    EXPECT_NEAR(Fill("MonsterEventLevelBarImg"), 5.0f / 13.0f, 1e-6);

    MergeCarUpgradeMgr::Instance().SetMergedOutCarMaxLv(13);
    Pass(0);
    // Showing the pop-up again makes it pick up the opened window and swap the level part for the
    // time part.
    UIManager::ShowUI(UITagType::UISpecialEvent);  // focused again
    Frames(1);
    EXPECT_FALSE(PartShown("StartSoonBtn"));
    EXPECT_TRUE(PartShown("MonsterPlayBtn"));
    EXPECT_TRUE(PartShown("MonsterEventTimeTip"));
    EXPECT_EQ(PartText("MonsterEventTimeTipText"), "03d.  00h  00m  00s");
    EXPECT_FLOAT_EQ(Fill("MonsterEventTimeBarImg"), 1.0f);

    // From 3 days, 1 d 5 h 9 min 3 s have gone, which leaves 1 d 18 h 50 min 57 s.
    Pass(kDay + 5 * 3600 + 9 * 60 + 3);
    EXPECT_EQ(PartText("MonsterEventTimeTipText"), "01d.  18h  50m  57s");
    // Three days back adds three to the time left, now more than the whole window. The text shows
    // the real figure, while the bar, at about 1.6 of the window, must stop at 1.
    Pass(-3 * kDay);  // the clock set back past the opening
    EXPECT_EQ(PartText("MonsterEventTimeTipText"), "04d.  18h  50m  57s");
    EXPECT_FLOAT_EQ(Fill("MonsterEventTimeBarImg"), 1.0f) << "the bar holds at full";

    // Gives the pop-up a known main panel to return to when it closes.
    UIManager::SetMainUI(UITagType::UIGemShop);
    // Five days forward from 4 d 18 h 50 min 57 s left is 5 h 9 min 3 s past the end, so the event
    // rests.
    Pass(5 * kDay);
    ASSERT_EQ(Event().MonsterTruckEventState(), SpecialEventTimeMgr::Resting);
    Frames(1);
    EXPECT_FALSE(Shown(UITagType::UISpecialEvent));
    EXPECT_TRUE(Shown(UITagType::UIGemShop)) << "the main panel comes back";
}

TEST_F(MonsterEventPanels, ThePageDotsFollowTheScrollPosition) {
    UIManager::ShowUI(UITagType::UISpecialEvent);
    Settle();
    eng::GameObject* dots = PopUp()->Child("DotsTip");
    ASSERT_NE(dots, nullptr);
    const int n = dots->transform()->childCount();
    ASSERT_EQ(n, 3);
    struct Case {
        float x;
        int index;
    };
    // With three dots the position spans two steps: 0.5 falls on index 1 and 1.0 on index 2.
    // Positions outside 0 to 1 must stay on the first or last dot.
    for (const Case c : {Case{1.0f, 2}, Case{0.5f, 1}, Case{0.0f, 0}, Case{-3.0f, 0}, Case{7.0f, 2}}) {
        SCOPED_TRACE(c.x);
        PopUp()->SetDotsTip(c.x);
        EXPECT_EQ(PopUp()->CurSlectedPageIndex, c.index);
        for (int i = 0; i < n; ++i) {
            eng::Transform* dot = dots->transform()->GetChild(i);
            // Each dot holds two pictures, and exactly one of them may be on, so both are checked
            // for every dot.
            EXPECT_EQ(dot->Find("Selected")->gameObject()->activeSelf(), i == c.index);
            EXPECT_EQ(dot->Find("Release")->gameObject()->activeSelf(), i != c.index);
        }
    }
}

TEST_F(MonsterEventPanels, TheEventButtonIsLockedThenCountsDownHidesDuringARestAndComesBack) {
    eng::GameObject* btn = eng::Templates::Instantiate("Widgets/SpecialEventBtn", UIManager::Canvas()->transform());
    ASSERT_NE(btn, nullptr);
    Frames(2);
    EXPECT_TRUE(ShownAt(btn, "Root"));
    EXPECT_TRUE(ShownAt(btn, "Root/LevelTip"));
    EXPECT_FALSE(ShownAt(btn, "Root/TimeTip"));
    EXPECT_EQ(Text(btn, "Root/LevelTip"), "Level 13");
    EXPECT_FALSE(ShownAt(btn, "Root/DotTip"));

    MergeCarUpgradeMgr::Instance().SetMergedOutCarMaxLv(13);
    Pass(0);
    Pass(2 * 3600);
    EXPECT_TRUE(ShownAt(btn, "Root/TimeTip"));
    EXPECT_FALSE(ShownAt(btn, "Root/LevelTip"));
    // Two hours of the three days are gone: 2 days 22 hours. The button shows days and hours only.
    EXPECT_EQ(Text(btn, "Root/TimeTip"), "2d. 22h");

    MonsterChestsMgr::Instance().AddChest(15);
    Frames(1);
    EXPECT_TRUE(ShownAt(btn, "Root/DotTip")) << "a Monster chest waits";

    // Together with the two hours before, this is 3 d 2 h after the opening, two hours past the
    // end of the window.
    Pass(3 * kDay);
    EXPECT_FALSE(ShownAt(btn, "Root")) << "hidden while the event rests";
    Pass(2 * kDay);
    EXPECT_TRUE(ShownAt(btn, "Root")) << "back by itself when the rest ends";
    // The new window begins with its full three days; none of the time spent resting is taken from
    // it.
    EXPECT_EQ(Text(btn, "Root/TimeTip"), "3d. 0h");
}

// StarsShare is called without a pop-up or a running game, so no fixture is needed. Both the truck
// and the star counts are inputs; the share is the only result checked.
TEST(MonsterResultBar, TheShareLightsOneStarPerTruckAtTheLineUpToThree) {
    struct Case {
        int trucks;
        int stars;
        float share;
    };
    // The steps are not even: one star gives 0.02, two give 0.5 and three fill the bar. Five
    // trucks with three stars give the same full bar as three trucks.
    for (const Case c : {Case{0, 0, 0.0f}, Case{1, 1, 0.02f}, Case{2, 2, 0.5f}, Case{3, 3, 1.0f}, Case{5, 3, 1.0f}}) {
        SCOPED_TRACE(c.trucks);
        EXPECT_FLOAT_EQ(UIMonsterFinished::StarsShare(c.trucks, c.stars), c.share);
    }
}
