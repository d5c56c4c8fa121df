// The normal mode's main screen: its tab bar, the chain of pop-ups on focus and what it hears on
// its channels.
#include <gtest/gtest.h>

#include <any>

#include "core/MessageMgr.h"
#include "core/PlayerPrefsManager.h"
#include "engine/core/Application.h"
#include "engine/ui/Text.h"
#include "park/UIGameTap.h"
#include "park/UIPlay.h"
#include "platform/BuildSettings.h"
#include "tests/support/LogCapture.h"
#include "tests/unit/park/PopupTestKit.h"

namespace {

// Saved progress has to be written before Open, because the screen reads it on focus to choose
// between starting level one and showing its tabs.
class UIPlayTest : public PopupTest {
protected:
    static PlayerPrefsManager& Prefs() { return PlayerPrefsManager::Instance(); }
    // Shows the screen and runs one frame, so what the focus brings up can be checked as soon as
    // this returns. The reference is to the manager's own panel, and tests go on reading it after
    // hiding the screen.
    UIPlay& Open() {
        UIManager::ShowUI("UIPlay");
        Frames(1);
        return *dynamic_cast<UIPlay*>(UIManager::GetUI("UIPlay"));
    }
    // A player past the first level who played through the guide, so the screen opens on its tabs.
    void PastFirstLevel() {
        Prefs().SetChallengePlayCurrentLv(3);
        Prefs().SetShowedPlayGuideTip(1);
    }
    // Searches the bar's items by type, skipping empty entries. It returns null when the bar has
    // no such tab, and callers dereference the result unchecked, so ask only for tabs the bar
    // carries.
    static GameTapItem* Tab(UIGameTap& bar, GameTapType type) {
        for (const eng::Ref<GameTapItem>& item : bar.TapItems)
            if (item && item->TapInfo.TapType == type) return item.get();
        return nullptr;
    }
};

}  // namespace

TEST_F(UIPlayTest, TheTabBarSelectsATabOnceAndInitAlwaysTellsTheOwner) {
    PastFirstLevel();
    // Capture has to begin before Open, or the lines logged while the screen is being built would
    // be missed.
    LogCapture log;
    UIPlay& play = Open();
    for (const auto& line : log.Lines())
        if (line.level != eng::LogLevel::Info) ADD_FAILURE() << line.text;
    UIGameTap& bar = *play.GameTap();
    std::vector<GameTapType> heard;
    // Replaces the handler on the bar, so the taps below are recorded here and nothing else
    // answers them.
    bar.OnTapClickAct = [&](GameTapType type) { heard.push_back(type); };
    ASSERT_EQ(bar.CurTapType, GameTapType::MergeCar);
    GameTapItem* merge = Tab(bar, GameTapType::MergeCar);
    GameTapItem* road = Tab(bar, GameTapType::TrelmRoad);
    // The selected tab shows its caption and lifts its icon to 45; once another tab is chosen, the
    // caption hides and the icon drops back to 0.
    EXPECT_TRUE(merge->TapTextObj->activeSelf());
    EXPECT_FLOAT_EQ(merge->TapIconTrf->localPosition().y, 45);

    TapObject(merge->gameObject());
    EXPECT_TRUE(heard.empty()) << "the current tab runs no callback";
    // The tap is still acknowledged, although the callback stays silent.
    EXPECT_EQ(Heard(), std::vector<std::string>{"Open"});
    TapObject(road->gameObject());
    EXPECT_EQ(heard, std::vector<GameTapType>{GameTapType::TrelmRoad});
    EXPECT_EQ(bar.CurTapType, GameTapType::TrelmRoad);
    EXPECT_FLOAT_EQ(bar.SelectedTipTrf->localPosition().x, road->TapXPosition());
    EXPECT_FALSE(merge->TapTextObj->activeSelf());
    EXPECT_FLOAT_EQ(merge->TapIconTrf->localPosition().y, 0);
    // Separators give way beside the selected tab (index 2): lines 2 and 3 hidden.
    for (int i = 0; i < bar.TapLineContent->childCount(); ++i)
        EXPECT_EQ(bar.TapLineContent->GetChild(i)->gameObject()->activeSelf(), i != 2 && i != 3) << i;
    // The bar is already on this tab, where a tap would be ignored. Init reports it regardless,
    // taking the count from 1 to 2.
    bar.Init(GameTapType::TrelmRoad);
    EXPECT_EQ(heard.size(), 2u) << "Init with the current tab still tells the owner";
}

TEST_F(UIPlayTest, SelectingTheMergeTabAgainOpensTheMissions) {
    PastFirstLevel();
    UIPlay& play = Open();
    UIGameTap& bar = *play.GameTap();
    // The bar has to leave the merge tab first, since tapping the current tab runs no callback and
    // the missions would not open.
    TapObject(Tab(bar, GameTapType::TrelmRoad)->gameObject());
    EXPECT_FALSE(Shown("UIGameMission"));
    EXPECT_FALSE(play.Child("AddCarBtnContent")->activeSelf());
    TapObject(Tab(bar, GameTapType::MergeCar)->gameObject());
    EXPECT_TRUE(Shown("UIGameMission"));
    EXPECT_FALSE(Shown("UIPlay"));
}

TEST_F(UIPlayTest, TheOtherTabsOpenTheirPanelsInPlaceOfTheScreen) {
    PastFirstLevel();
    struct Case {
        GameTapType tab;
        const char* panel;
    } cases[] = {{GameTapType::Collection, "UICollection"},
                 {GameTapType::Rank, "UIRank"},
                 {GameTapType::Shop, "UIGemShop"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.panel);
        // Each pass ends with the screen replaced by a panel, so it has to be opened afresh for
        // the next tab.
        UIPlay& play = Open();
        Frames(10);
        // Runs on every pass, though the offer pops up only on the first, so the loop needs no
        // special case.
        UIManager::HideUI("UILimitedNoads");  // offered on the first focus past level 1
        TapObject(Tab(*play.GameTap(), c.tab)->gameObject());
        EXPECT_TRUE(Shown(c.panel));
        EXPECT_FALSE(Shown("UIPlay"));
        UIManager::HideUI(c.panel);
    }
}

TEST_F(UIPlayTest, LevelOneStartsAtEveryFocus) {
    // Set directly and not through PastFirstLevel, which would store level 3 and bring up the
    // tabs.
    Prefs().SetChallengePlayCurrentLv(1);
    UIPlay& play = Open();
    EXPECT_TRUE(Shown("UISelectView"));
    EXPECT_TRUE(play.InPreTrelm);
    EXPECT_TRUE(play.Child("QTETapTip")->activeSelf());
    EXPECT_FALSE(play.GameTap()->InShowing());
    EXPECT_TRUE(play.Child("PrivacyTip")->activeSelf());
    UIManager::HideUI("UISelectView");
    TapObject(play.Child("PrivacyTip"));
    EXPECT_EQ(eng::Application::lastOpenedURL(), BuildSettings::Current().privacyUrl);
    // Hiding, running a frame and opening again gives the screen a second focus with the level
    // still at 1.
    UIManager::HideUI("UIPlay");
    Frames(1);
    Open();
    EXPECT_TRUE(Shown("UISelectView")) << "again on the next focus";
}

TEST_F(UIPlayTest, ThreeKeysOpenTheSixChestsUnlessTheOfferPoppedOnThatFocusOrTheMissionsShow) {
    PastFirstLevel();
    // Stored before the first focus, so the keys already suffice there and only the offer holds
    // the chests back. The count is not touched again: the second focus opens the chests, and the
    // third does not because the missions are showing.
    Prefs().SetPlayerKey(3);
    // The first focus past level 1 is the no-ads offer's: no chests then.
    UIPlay& play = Open();
    EXPECT_TRUE(play.ShowedOffer);
    EXPECT_FALSE(Shown("UISixRandomChest"));
    UIManager::HideUI("UIPlay");
    Open();
    EXPECT_TRUE(Shown("UISixRandomChest"));
    EXPECT_FALSE(Shown("UIPlay"));
    // Closed before the last focus, so the final check cannot be met by the chests left from this
    // one.
    UIManager::HideUI("UISixRandomChest");
    UIManager::ShowUI("UIGameMission");
    Open();
    EXPECT_FALSE(Shown("UISixRandomChest"));
}

TEST_F(UIPlayTest, TheChannelsSelectTheMergeTabOpenTheAutoMergeShopAndStartLevels) {
    PastFirstLevel();
    UIPlay& play = Open();
    UIGameTap& bar = *play.GameTap();
    struct Case {
        const char* channel;
        MessageKeyValue message;
    } toMerge[] = {
        {"UIPlay", MessageKeyValue("GoToShop", std::any())},
        {"UIPlay", MessageKeyValue("UICollection", std::string("Hide"))},
        {"UIPlay", MessageKeyValue("UIRank", std::string("Hide"))},
        {"GoToMerge", MessageKeyValue("Merge", 0)},
    };
    for (const Case& c : toMerge) {
        SCOPED_TRACE(c.message.key);
        // Selecting the merge tab can put the missions in place of the screen, so each case shows
        // the screen again first.
        UIManager::ShowUI("UIPlay");
        // Starts each case on the road tab; otherwise the check for the merge tab would pass
        // without the message doing anything.
        bar.Init(GameTapType::TrelmRoad);
        play.PlayerEnterMergeTimes = 0;
        MessageMgr::SendMessage(c.channel, c.message);
        EXPECT_EQ(bar.CurTapType, GameTapType::MergeCar);
    }
    EXPECT_TRUE(play.LockPanel) << "set by the model grid's close";
    // Same channel and key as the last case above, and only the value differs: 0 selects the merge
    // tab, 1 opens the auto-merge shop.
    MessageMgr::SendMessage("GoToMerge", MessageKeyValue("Merge", 1));
    EXPECT_TRUE(Shown("UIBuyAutoMerge"));
    // Both panels are cleared so that the level messages below meet only the main screen.
    UIManager::HideUI("UIBuyAutoMerge");
    UIManager::HideUI("UIGameMission");

    UIManager::ShowUI("UIPlay");
    MessageMgr::SendMessage("ChallengePlay", MessageKeyValue("Play", std::any()));
    EXPECT_FALSE(Shown("UISelectView")) << "the key Play is not a level";
    // The key must be Level and the value an int; this is what brings up the select view, where
    // Play did not.
    MessageMgr::SendMessage("ChallengePlay", MessageKeyValue("Level", 7));
    EXPECT_TRUE(Shown("UISelectView"));
    EXPECT_TRUE(play.InPreTrelm);
}

TEST_F(UIPlayTest, CoinMessagesAreHeardOnlyWhileTheScreenShows) {
    PastFirstLevel();
    UIPlay& play = Open();
    UIManager::HideUI("UIPlay");
    // Sent while the screen is hidden, these must leave the count at 0. The same messages are
    // repeated once it shows, so visibility is the difference being tested.
    MessageMgr::SendMessage("Purchase", MessageKeyValue("Coin", 500));
    MessageMgr::SendMessage("FlyCoin", MessageKeyValue("CoinCount", 400));
    EXPECT_EQ(play.GetedCoinCount, 0);
    UIManager::ShowUI("UIPlay");
    MessageMgr::SendMessage("FlyCoin", MessageKeyValue("CoinCount", 400));
    EXPECT_EQ(play.GetedCoinCount, 400);
    // The count goes from 400 to 500, not 900: the two amounts are not added together.
    MessageMgr::SendMessage("Purchase", MessageKeyValue("Coin", 500));
    EXPECT_EQ(play.GetedCoinCount, 500);
}
