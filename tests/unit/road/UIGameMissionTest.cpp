/*
 * Checks the missions panel from the stored progress through to what the player sees, hears and is
 * paid. Tests set progress through MissionMgr, open the panel through UIManager, then read its
 * rows or tap their buttons. Progress that is changed while the panel is hidden shows when it is
 * opened again, so some tests hide and reopen it. Coins, messages, sounds and the panel left
 * showing tell whether a tap did its work.
 */
#include <gtest/gtest.h>

#include "core/PlayerPrefsManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/SystemLanguage.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "road/MissionMgr.h"
#include "road/PlayManager.h"
#include "road/UIGameMission.h"
#include "tests/unit/park/PopupTestKit.h"

namespace {

// Rows in the table's order of kinds.
enum Row { kMerge = 0, kLevel = 1, kRecord = 2, kFuel = 3, kUnlock = 4, kSkin = 5, kAds = 6 };

// Adds row lookup, text reading and a message log to the popup fixture. Heard returns the sounds
// since its last call, so a bare call to it throws away those made while opening a panel.
class UIGameMissionTest : public PopupTest {
protected:
    UIGameMission* ShowMissions() {
        UIManager::ShowUI(UITagType::UIGameMission);
        // The panel is given time to settle before it is fetched, so callers read finished rows.
        Settle();
        return UIManager::Get<UIGameMission>(UITagType::UIGameMission);
    }
    static MissionItem* RowOf(UIGameMission* panel, int row) {
        // The cast is unchecked and relies on the mission list holding only MissionItem rows; at()
        // throws if the row index is out of range.
        return static_cast<MissionItem*>(panel->MissionScroll->Items.at(row).get());
    }
    static std::string TextOf(const eng::Ref<eng::GameObject>& go) {
        auto* text = go ? go->GetComponentInChildren<eng::Text>(true) : nullptr;
        return text ? text->text() : "<none>";
    }
    // A null reference counts as off, and so does an object whose parent is hidden.
    static bool On(const eng::Ref<eng::GameObject>& go) { return go && go->activeInHierarchy(); }
    static int Coins() { return PlayerPrefsManager::Instance().PlayerCoin(); }

    // Every message sent on the channels the Go buttons use, as "channel key=value".
    void Listen() {
        for (const char* channel : {"GoToMerge", "ChallengePlay", "PMGoToPlay", "UIGameMission"}) {
            MessageMgr::AddMsgListener(channel, [this, channel](const MessageKeyValue& kv) {
                // The value is added only for an int payload: a Level message carrying 6 is logged
                // as "ChallengePlay Level=6", one without a number as plain "ChallengePlay Play".
                std::string value;
                if (const int* n = kv.Get<int>()) value = "=" + std::to_string(*n);
                sent.push_back(std::string(channel) + " " + kv.key + value);
            });
        }
    }
    std::vector<std::string> sent;
};

}  // namespace

TEST_F(UIGameMissionTest, ThePrePlacedPanelShowsOneRowPerKindWithItsCurrentMission) {
    // The language is set before the panel opens because the row titles are compared in German.
    PlayerPrefsManager::Instance().SetGameLanguage(static_cast<int>(eng::SystemLanguage::German));
    PlayerPrefsManager::Instance().SetPlayerCoin(1234);
    MissionMgr& missions = MissionMgr::Instance();
    // The two kinds are left in different states: 5 of 20 merges is unfinished, while 10 of 10
    // fuel pickups is ready to claim.
    missions.UpdateMissionProgress(MissionType::mergeCar, 5);
    missions.UpdateMissionProgress(MissionType::touchFuel, 10);
    for (int lv = 3; lv <= 17; ++lv)
        missions.UpdateMergeCarLvProgress(lv);
    // Levels 3 to 17 complete fifteen missions, and each pass claims one. The current mission is
    // fetched again every time because finishing one moves the kind on to its next.
    for (int lv = 3; lv <= 17; ++lv)
        missions.FinishMission(missions.GetMissionFromSameType(kLevel));

    UIGameMission* panel = ShowMissions();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->ThisPanel->transform()->parent()->gameObject(), UIManager::Canvas());
    EXPECT_EQ(Heard(), (std::vector<std::string>{"show"}));
    // Only rows marked as shown are counted, since the list may also hold rows that are not in
    // use.
    int shownRows = 0;
    for (auto& item : panel->MissionScroll->Items)
        shownRows += item->IsShow ? 1 : 0;
    EXPECT_EQ(shownRows, 7);
    // The panel's own counter shows the player's coins.
    ASSERT_NE(panel->PlayerCoin, nullptr);
    EXPECT_EQ(panel->PlayerCoin->gameObject()->GetComponentInChildren<eng::Text>(true)->text(), "1234");

    MissionItem* merge = RowOf(panel, kMerge);  // in progress
    EXPECT_EQ(TextOf(merge->MissionText), "Autos kombinieren");
    EXPECT_EQ(TextOf(merge->ProgressText), "5/20");
    // The bar shows the same fraction as the text: 5 / 20 = 0.25.
    EXPECT_FLOAT_EQ(merge->BarImg->GetComponent<eng::Image>()->fillAmount(), 0.25f);
    EXPECT_TRUE(On(merge->GoBtn));
    EXPECT_FALSE(On(merge->Claim));
    EXPECT_FALSE(On(merge->FinishedText));

    MissionItem* fuel = RowOf(panel, kFuel);  // claimable
    EXPECT_EQ(TextOf(fuel->ProgressText), "10/10");
    EXPECT_TRUE(On(fuel->Claim));
    EXPECT_FALSE(On(fuel->GoBtn));

    MissionItem* level = RowOf(panel, kLevel);  // every mission of the kind claimed: its last, done
    EXPECT_EQ(level->Mission->ID, 28);
    EXPECT_TRUE(On(level->FinishedText));
    EXPECT_FALSE(On(level->ProgressText));
    EXPECT_FALSE(On(level->GoBtn));
    EXPECT_FALSE(On(level->Claim));

    // Shown again, it is the same panel object, rebuilt from the store.
    UIManager::HideUI(UITagType::UIGameMission);
    // Added while the panel is hidden, so 6/20 can appear only if opening it reads the store
    // again.
    missions.UpdateMissionProgress(MissionType::mergeCar, 1);
    EXPECT_EQ(ShowMissions(), panel);
    EXPECT_EQ(TextOf(RowOf(panel, kMerge)->ProgressText), "6/20");
}

TEST_F(UIGameMissionTest, ClaimPaysTheRewardOnceAndARepeatingMissionStartsAgain) {
    Listen();
    // Two more than the target of 10. After the claim the row reads 0/10, so the surplus is
    // dropped and not carried into the next round.
    MissionMgr::Instance().UpdateMissionProgress(MissionType::touchFuel, 12);
    UIGameMission* panel = ShowMissions();
    MissionItem* fuel = RowOf(panel, kFuel);
    const int before = Coins();
    // Drops the opening sounds, so the list checked after the tap holds the click alone.
    Heard();

    TapObject(fuel->Claim.get());
    EXPECT_EQ(Coins(), before + 300);
    // The payment is also announced with its amount on the panel's own channel, once per claim.
    EXPECT_EQ(sent, (std::vector<std::string>{"UIGameMission FlyCoin=300"}));
    EXPECT_EQ(panel->GetedCoinCount, 300);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"click"}));
    // The same mission again from 0, with its Go button.
    EXPECT_EQ(fuel->Mission->ID, 4);
    EXPECT_EQ(TextOf(fuel->ProgressText), "0/10");
    EXPECT_TRUE(On(fuel->GoBtn));
    EXPECT_FALSE(On(fuel->Claim));
    EXPECT_FALSE(MissionMgr::Instance().HasMissionToClaim());

    // A second click that still reaches the claim button pays nothing.
    fuel->OnClickClaim();
    // The restarted mission stands at 0/10, so there is nothing to claim even though the handler
    // was called directly. The message count staying at 1 shows that no second payout was
    // announced either.
    EXPECT_EQ(Coins(), before + 300);
    EXPECT_EQ(sent.size(), 1u);

    // A one-off mission is finished for good.
    MissionMgr::Instance().UpdateMergeCarLvProgress(3);
    // Reopening rebuilds the rows with the progress just added. The old panel pointer stays good
    // because the same panel object is used again.
    UIManager::HideUI(UITagType::UIGameMission);
    ShowMissions();
    MissionItem* level = RowOf(panel, kLevel);
    ASSERT_EQ(level->Mission->ID, 2);
    TapObject(level->Claim.get());
    // Two rewards of 300, the fuel mission's and this one's, on top of the starting coins.
    EXPECT_EQ(Coins(), before + 600);
    EXPECT_EQ(level->Mission->ID, 13);  // the kind's next mission
    EXPECT_TRUE(On(level->GoBtn));
}

TEST_F(UIGameMissionTest, GoTakesThePlayerToWhereTheMissionIsDone) {
    // The rows that start a level need this controller in the scene; the end of the test removes
    // it to show the difference.
    auto* controller = eng::GameObject::Create("PlayManager")->AddComponent<PlayManager>();
    // This number comes back in the expected "Level=6" messages, which proves that Go starts the
    // player's current level.
    PlayerPrefsManager::Instance().SetChallengePlayCurrentLv(6);
    Listen();
    // The main screen starts a level it is told with its own sound.
    const std::vector<std::string> click{"click"}, start{"tapcontinue", "click"}, grid{"Open", "click"};
    // One row per button: what is sent, which panel opens and which sounds play. The fuel row, for
    // example, must send Play and then Level=6, in that order, and end on UIPlay. The skin and ads
    // rows send nothing on the channels listened to.
    struct Case {
        int row;
        std::vector<std::string> sent;
        const char* shown;  // the panel it leads to
        std::vector<std::string> heard;
    } cases[] = {
        {kMerge, {"GoToMerge Merge=0"}, "UIPlay", click},
        {kUnlock, {"GoToMerge Merge=0"}, "UIPlay", click},
        {kRecord, {"ChallengePlay Play", "ChallengePlay Level=6"}, "UIPlay", start},
        {kFuel, {"ChallengePlay Play", "ChallengePlay Level=6"}, "UIPlay", start},
        {kSkin, {}, "UICollection", grid},
        {kAds, {}, "UIPlay", click},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        // Each case starts with no panel open, so one left showing by the case before cannot
        // satisfy the check.
        UIManager::HideAll();
        UIGameMission* panel = ShowMissions();
        // Messages and sounds are cleared after the panel opens and before the tap, so only the
        // tap's own effects are compared.
        sent.clear();
        Heard();
        TapObject(RowOf(panel, c.row)->GoBtn.get());
        EXPECT_EQ(sent, c.sent);
        EXPECT_FALSE(Shown(UITagType::UIGameMission));
        EXPECT_TRUE(Shown(c.shown));
        EXPECT_EQ(Heard(), c.heard);
    }

    // Without the main scene's controller the level rows only lead home.
    eng::DestroyImmediate(controller->gameObject());
    UIManager::HideAll();
    UIGameMission* panel = ShowMissions();
    sent.clear();
    TapObject(RowOf(panel, kRecord)->GoBtn.get());
    EXPECT_EQ(sent, (std::vector<std::string>{}));
    EXPECT_TRUE(Shown("UIPlay"));
}

TEST_F(UIGameMissionTest, CloseLeadsBackToTheHomePanel) {
    // Past the first level, which the main screen would start by itself.
    PlayerPrefsManager::Instance().SetChallengePlayCurrentLv(2);
    UIGameMission* panel = ShowMissions();
    // Clears the opening sounds, so the single click heard afterwards belongs to the Close button.
    Heard();
    TapObject(panel->Close.get());
    EXPECT_FALSE(Shown(UITagType::UIGameMission));
    EXPECT_TRUE(Shown("UIPlay"));
    EXPECT_EQ(Heard(), (std::vector<std::string>{"click"}));
}
