// The auto-merge shop and its older variant: which offers a player sees, and what each one adds.
#include <gtest/gtest.h>

#include "core/GameMode.h"
#include "engine/ui/Text.h"
#include "park/AutoMergeMgr.h"
#include "park/MergeCarUpgradeMgr.h"
#include "park/UIBuyAutoMerge.h"
#include "tests/unit/park/EconomyTestFixture.h"

namespace {

// Opens the shop in a launched game and reads its children by name, so the tests check what the
// panel displays as well as the budget behind it.
class AutoMergePanelsTest : public EconomyTest {
protected:
    void SetUp() override { LaunchGame(); }
    static AutoMergeMgr& Budget() { return AutoMergeMgr::Instance(); }
    // Looks only at the child's own active flag. A missing panel or child counts as hidden, so a
    // check that something is hidden also passes when the name is wrong.
    static bool Shown(const std::string& name) {
        UIBase* panel = UIManager::GetUI("UIBuyAutoMerge");
        eng::GameObject* child = panel ? panel->Child(name) : nullptr;
        return child && child->activeSelf();
    }
    // Takes the panel's tag because it serves both the shop and the older panel. It does not ask
    // whether the child is active, so the text of a hidden label can be read too.
    static std::string Text(const std::string& tag, const std::string& name) {
        UIBase* panel = UIManager::GetUI(tag);
        eng::GameObject* child = panel ? panel->Child(name) : nullptr;
        eng::Text* text = child ? child->GetComponentInChildren<eng::Text>(true) : nullptr;
        return text ? text->text() : "<none>";
    }
    // One frame runs after showing, so that the checks see the panel after its first update.
    void Open() {
        UIManager::ShowUI("UIBuyAutoMerge");
        host.RunFrames(1);
    }
    // Dereferences without a check, so the shop must have been opened before.
    static UIBuyAutoMerge& Shop() {
        return *dynamic_cast<UIBuyAutoMerge*>(UIManager::GetUI("UIBuyAutoMerge"));
    }
    // Puts the free claim into its cool-down.
    void UseFreeClaim() {
        Budget().OnClickFreeMergeTime();
        host.RunFrames(1);
    }
};

}  // namespace

TEST_F(AutoMergePanelsTest, TheOffersFollowTheFreeClaimTheFirstClaimFlagAndTheSecondClaimSwitch) {
    struct Case {
        bool available;
        int clicked;
        int secondFree;
        // With the second claim switched on, the free button and the cool-down take turns. With it
        // switched off, a player who has claimed sees the gem button whatever the cool-down says,
        // and one who has not sees the free button or, during the cool-down, none of the three.
        bool freeBtn, coolDown, gemBtn;
    } cases[] = {
        {true, 0, 1, true, false, false}, {false, 0, 1, false, true, false},
        {true, 1, 1, true, false, false}, {false, 1, 1, false, true, false},
        {true, 0, 0, true, false, false}, {false, 0, 0, false, false, false},
        {true, 1, 0, false, false, true}, {false, 1, 0, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "available " << c.available << ", clicked " << c.clicked
                                        << ", second free " << c.secondFree);
        SetRemote("cfg_autoMerge_v4_2ndFreeTime_enable", std::to_string(c.secondFree));
        UIBuyAutoMerge::SetFreeAutoMergeClicked(c.clicked);
        // The claim's state carries over from one case to the next, so it is changed only when it
        // differs from the wanted one: by waiting out the cool-down plus a second, or by using the
        // claim.
        if (c.available != Budget().EnableAddFreeMergeTime()) {
            if (c.available) {
                host.AdvanceClock(AutoMergeMgr::FreeMergeRefleshSeconds() + 1);
                host.RunFrames(1);
            } else {
                UseFreeClaim();
            }
        }
        ASSERT_EQ(Budget().EnableAddFreeMergeTime(), c.available);
        Open();
        EXPECT_EQ(Shown("FreeBtn"), c.freeBtn);
        EXPECT_EQ(Shown("FreeTimeTip"), c.coolDown);
        EXPECT_EQ(Shown("GemBtn"), c.gemBtn);
        // The hand depends on the first-claim flag alone; it shows even in the cases where no free
        // button does.
        EXPECT_EQ(Shown("HandTip"), c.clicked == 0);
        UIManager::HideUI("UIBuyAutoMerge");
    }
}

TEST_F(AutoMergePanelsTest, TheFirstFreeClaimGivesFifteenMinutesThenTheCoolDownAndLaterClaimsThree) {
    Open();
    EXPECT_EQ(Text("UIBuyAutoMerge", "FreeTimeText"), "+15 mn");
    EXPECT_EQ(Text("UIBuyAutoMerge", "VideoTimeText"), "+5 mn");
    EXPECT_EQ(Text("UIBuyAutoMerge", "TimeTipText"), "00:00");
    // Goes through the panel, so besides adding 900 s it closes the shop and sets the first-claim
    // flag, which turns the next offer from fifteen minutes into three.
    Shop().OnClickFree();
    EXPECT_FALSE(UIManager::IsUIActiveByTag("UIBuyAutoMerge"));
    EXPECT_EQ(UIBuyAutoMerge::FreeAutoMergeClicked(), 1);
    EXPECT_EQ(Budget().AutoMergeLeftSeconds(), 900);

    // One second is taken from both timers: 900 - 1 = 899 s reads 14:59, and 10800 - 1 = 10799 s
    // reads 02:59:59.
    host.AdvanceClock(1);
    host.RunFrames(1);
    Open();
    EXPECT_EQ(Text("UIBuyAutoMerge", "TimeTipText"), "14:59");
    EXPECT_FALSE(Shown("FreeBtn"));
    EXPECT_TRUE(Shown("FreeTimeTip"));
    EXPECT_EQ(Text("UIBuyAutoMerge", "FreeRefleshTime"), "02:59:59");
    EXPECT_FALSE(Shown("HandTip"));
    EXPECT_EQ(Text("UIBuyAutoMerge", "FreeTimeText"), "+3 mn");
}

TEST_F(AutoMergePanelsTest, GemsAndVideosAddTheirSecondsAndTooFewGemsLeadToTheGemShop) {
    // The second claim switched off and the first one used is the combination in which the shop
    // offers gems.
    SetRemote("cfg_autoMerge_v4_2ndFreeTime_enable", "0");
    UIBuyAutoMerge::SetFreeAutoMergeClicked(1);
    Prefs().SetPlayerDiamond(14);
    Open();
    // With 14 gems nothing is spent or added; the click plays the "NoMoney" sound and opens the
    // gem shop.
    Shop().OnClickGem();
    EXPECT_EQ(Prefs().PlayerDiamond(), 14);
    EXPECT_FALSE(Budget().EnableAutoMerge());
    EXPECT_TRUE(UIManager::IsUIActiveByTag("UIGemShop"));
    EXPECT_TRUE(Played("NoMoney"));
    UIManager::HideUI("UIGemShop");

    Prefs().SetPlayerDiamond(15);
    Open();
    Shop().OnClickGem();
    EXPECT_EQ(Prefs().PlayerDiamond(), 0);
    EXPECT_EQ(Budget().AutoMergeLeftSeconds(), 900);
    Open();
    ASSERT_TRUE(WatchVideo("UIBuyAutoMerge", "Root/BtnContent/VideoBtn"));
    // The video's 300 s are added to the 900 s bought with gems, so the budget is extended and not
    // replaced.
    EXPECT_EQ(Budget().AutoMergeLeftSeconds(), 1200);
    EXPECT_FALSE(UIManager::IsUIActiveByTag("UIBuyAutoMerge"));
}

TEST_F(AutoMergePanelsTest, TheMonsterSceneShowsItsOwnBackground) {
    // The probe is shared by the whole program, so it is kept here and put back at the end;
    // otherwise later tests would run with the last answer given in the loop.
    const auto probe = GameMode::Probes().monster;
    for (bool monster : {false, true}) {
        GameMode::Probes().monster = [monster] { return monster; };
        Open();
        EXPECT_EQ(Shown("MonsterBG"), monster);
        EXPECT_EQ(Shown("FCBG"), !monster);
        UIManager::HideUI("UIBuyAutoMerge");
    }
    GameMode::Probes().monster = probe;
}

TEST_F(AutoMergePanelsTest, TheOlderPanelOffersItsClaimsFromTheStartLevelOn) {
    SetRemote("cfg_autoMerge_startLevel", "3");
    // One level below the start level and the start level itself, so the limit is shown to be
    // inclusive.
    for (int best : {2, 3}) {
        SCOPED_TRACE(best);
        MergeCarUpgradeMgr::Instance().SetMergedOutCarMaxLv(best);
        UIManager::ShowUI("UIAddAutoMergeTime");
        host.RunFrames(60);
        UIBase* panel = UIManager::GetUI("UIAddAutoMergeTime");
        EXPECT_TRUE(panel->Child("Close")->activeSelf());
        EXPECT_EQ(panel->Child("BtnContent")->activeSelf(), best >= 3);
        EXPECT_EQ(panel->Child("UnlockTipText")->activeSelf(), best < 3);
        // Checked at both levels: the label carries its text even when it is hidden.
        EXPECT_EQ(Text("UIAddAutoMergeTime", "UnlockTipText"),
                  "Need Car <color=#FFF046>Lv3</color> to Unlock");
        UIManager::HideUI("UIAddAutoMergeTime");
    }
    // The best level is still 3 from the last round of the loop, so the claims are unlocked here.
    UIManager::ShowUI("UIAddAutoMergeTime");
    host.RunFrames(1);
    ASSERT_TRUE(WatchVideo("UIAddAutoMergeTime", "Root/BtnContent/AddTimeByVideo"));
    EXPECT_EQ(Budget().AutoMergeLeftSeconds(), 300);
    // The older panel adds its five minutes without touching the shop's first-claim flag, so the
    // fifteen-minute offer is still open to the player.
    EXPECT_EQ(UIBuyAutoMerge::FreeAutoMergeClicked(), 0);
}
