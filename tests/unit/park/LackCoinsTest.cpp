/*
 * Checks what the buttons of the two panels for missing coins do, and how the older offline panel
 * pays. Play takes one of three paths: it sends messages if the UIPlay screen has been made,
 * starts the level itself if just the PlayManager exists, and otherwise merely hides the panel.
 * The fixture records the messages as text, so a test can tell which path was taken.
 */
#include <gtest/gtest.h>

#include "core/MessageMgr.h"
#include "core/PlayerPrefsManager.h"
#include "core/UIMaskManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "monetisation/RewardAdBtnMgr.h"
#include "park/UILackCoins.h"
#include "park/UIOffline.h"
#include "road/PlayManager.h"
#include "tests/unit/park/PopupTestKit.h"

namespace {

class LackCoinsTest : public PopupTest {
protected:
    void SetUp() override {
        PopupTest::SetUp();
        PlayerPrefsManager::Instance().SetChallengePlayCurrentLv(4);
        PlayerPrefsManager::Instance().SetAgreedPrivacy(1);  // no consent over the home screen
        for (const char* channel : {"ChallengePlay", "PMGoToPlay"}) {
            MessageMgr::AddMsgListener(channel, [this, channel](const MessageKeyValue& kv) {
                const int* n = kv.Get<int>();
                // A message is stored as channel and key, with "=n" added when it carries an int,
                // as in "ChallengePlay Level=4".
                sent.push_back(std::string(channel) + " " + kv.key + (n ? "=" + std::to_string(*n) : ""));
            });
        }
    }
    // The main scene's level controller.
    PlayManager* MainScene() { return eng::GameObject::Create("PlayManager")->AddComponent<PlayManager>(); }
    UIBase* Show(const char* tag) {
        UIManager::ShowUI(tag);
        Settle();
        // The result is dropped on purpose: it discards the sounds of opening, so the next Heard()
        // lists what the taps cause.
        Heard();
        return UIManager::GetUI(tag);
    }
    static int Coins() { return PlayerPrefsManager::Instance().PlayerCoin(); }

    std::vector<std::string> sent;
};

}  // namespace

TEST_F(LackCoinsTest, PlayTellsTheOldMainScreenWhichLevelToStartWhenItExists) {
    PlayManager* play = MainScene();
    // Shown and hidden again so that the screen exists without being visible; its existence
    // decides the path.
    UIManager::ShowUI("UIPlay");
    UIManager::HideUI("UIPlay");
    Settle();
    UIManager::HideUI("UILimitedNoads");  // the main screen's first focus past level 1 offers it
    UIBase* panel = Show(UITagType::UILackCoins);
    const int preparedBefore = play->PlayingLv;
    TapObject(panel->Child("PlayBtn"));
    EXPECT_FALSE(Shown(UITagType::UILackCoins));
    EXPECT_EQ(sent, (std::vector<std::string>{"ChallengePlay Play", "ChallengePlay Level=4"}));
    EXPECT_EQ(play->PlayingLv, preparedBefore);  // the main screen prepares it
    EXPECT_FALSE(Shown(UITagType::UIPlayView));
    EXPECT_EQ(Heard(), (std::vector<std::string>{"Hide", "tapcontinue"}));  // the main screen starts it
}

TEST_F(LackCoinsTest, PlayStartsTheLevelAsTheHomeScreenDoesWhenTheOldMainScreenWasNeverMade) {
    PlayManager* play = MainScene();
    UIManager::ShowUI(UITagType::UIStart);
    UIBase* panel = Show(UITagType::UILackCoins);
    TapObject(panel->Child("PlayBtn"));
    EXPECT_TRUE(sent.empty());
    // 4 is the current level set in the fixture. The panel prepares it, hides the start screen and
    // opens the play view itself.
    EXPECT_EQ(play->PlayingLv, 4);
    EXPECT_FALSE(Shown(UITagType::UIStart));
    EXPECT_TRUE(Shown(UITagType::UIPlayView));
    // Looking for the old screen must not create it.
    EXPECT_EQ(UIManager::GetUI("UIPlay"), nullptr);
}

// No MainScene() call here, so there is no PlayManager to start a level.
TEST_F(LackCoinsTest, OutsideTheMainSceneCloseAndPlayOnlyHideThePanel) {
    UIBase* panel = Show(UITagType::UILackCoins);
    TapObject(panel->Child("Close"));
    EXPECT_FALSE(Shown(UITagType::UILackCoins));
    panel = Show(UITagType::UILackCoins);
    TapObject(panel->Child("PlayBtn"));
    EXPECT_FALSE(Shown(UITagType::UILackCoins));
    EXPECT_TRUE(sent.empty());
    EXPECT_FALSE(Shown(UITagType::UIPlayView));
}

TEST_F(LackCoinsTest, TheDelayedPanelIgnoresItsButtonsUntilTheyHaveRisen) {
    PlayManager* play = MainScene();
    UIManager::ShowUI(UITagType::UILackOfMoney);
    auto* panel = UIManager::Get<UILackOfMoney>(UITagType::UILackOfMoney);
    EXPECT_FALSE(panel->Child("PlayGame")->activeSelf());
    // Called directly because the buttons are still inactive and could not be tapped; the handlers
    // have to refuse by themselves until EnableClose is set.
    panel->OnPlay();
    panel->OnClose();
    EXPECT_TRUE(Shown(UITagType::UILackOfMoney));
    Settle();
    ASSERT_TRUE(panel->EnableClose);
    TapObject(panel->Child("PlayGame"));
    EXPECT_FALSE(Shown(UITagType::UILackOfMoney));
    EXPECT_EQ(play->PlayingLv, 4);
}

TEST_F(LackCoinsTest, TheOfflinePanelPaysOncePerClaimAndThreeTimesAfterAVideo) {
    const int start = Coins();
    auto* panel = static_cast<UIOffline*>(Show(UITagType::UIOffline));
    ASSERT_TRUE(panel->EnableClose);
    // Set after the panel is shown, so the amounts below do not depend on the time away: 150 x 3 =
    // 450.
    panel->RewardCount = 150;
    panel->Child("UnlockByVideo")->GetComponent<RewardAdBtnMgr>()->RewardDelegate();
    EXPECT_EQ(Coins(), start + 450);
    EXPECT_EQ(panel->GetedCoinCount, 450);
    EXPECT_EQ(panel->Child("CoinText")->GetComponent<eng::Text>()->text(), "+450");
    // The coins fly; the blocker holds every tap until the panel has gone.
    EXPECT_EQ(UIMaskManager::MaskRequestTime(), 1);
    // The claim has been paid, so closing during the flight must add nothing.
    panel->OnClose();
    EXPECT_EQ(Coins(), start + 450);
    // At 70 frames per second the limit allows 300 seconds; the wait ends as soon as the panel is
    // hidden.
    ASSERT_TRUE(host.RunUntil([] { return !UIManager::IsUIActiveByTag(UITagType::UIOffline); }, 70 * 300));
    // The request has to be given back, or the blocker would go on holding taps after the panel
    // has gone.
    EXPECT_EQ(UIMaskManager::MaskRequestTime(), 0);

    // Claimed without the video: the coins on offer, once, even without a flight to wait for.
    panel = static_cast<UIOffline*>(Show(UITagType::UIOffline));
    panel->RewardCount = 80;
    panel->Child("CoinAnimation")->SetActive(false);
    TapObject(panel->Child("Close"));
    // A second close while the first is finishing: 450 + 80 = 530, so the 80 coins are paid once.
    panel->OnClose();
    EXPECT_EQ(Coins(), start + 530);
    Frames(20);
    EXPECT_FALSE(Shown(UITagType::UIOffline));
    EXPECT_EQ(UIMaskManager::MaskRequestTime(), 0);
}
