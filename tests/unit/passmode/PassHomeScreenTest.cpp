// The Pass home screen over the Pass scene: which tab a showing opens, the missions that follow the
// merge tab from its second visit on, the add-car button's look and refusals over the normal park,
// a saved add-car level the table does not hold, the Pass board's own unlock countdown that
// nothing starts, and the challenge list in its hidden slot.
#include <gtest/gtest.h>

#include <string>

#include "core/MessageMgr.h"
#include "core/TextTipMgr.h"
#include "core/UIEventManager.h"
#include "engine/ui/PointerEventData.h"
#include "park/MergeCarUpgradeMgr.h"
#include "park/ParksUnlockMgr.h"
#include "passmode/PMAddCarBtn.h"
#include "passmode/PMChallengeLvContent.h"
#include "passmode/PMParkInfo.h"
#include "passmode/PMParksUnlockMgr.h"
#include "passmode/UIPassModeStart.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PassScene.h"

namespace {

class PassHomeScreen : public ::testing::Test {
protected:
    void SetUp() override { scene = std::make_unique<PassScene>(); }

    void OpenHome(const PassScene::Park& cars = {{1, "Morva"}, {2, "Morva"}}) {
        scene->Open(cars);
        UIManager::ShowUI("UIPassModeStart");
        scene->host->RunFrames(2);
        home = UIManager::Get<UIPassModeStart>("UIPassModeStart");
        ASSERT_NE(home, nullptr);
    }
    bool Shown(const std::string& child) const {
        eng::GameObject* go = home->Child(child);
        return go && go->activeInHierarchy();
    }
    void Select(GameTapType tab) {
        home->TabBar()->Init(tab);
        scene->host->RunFrames(1);
    }
    PMAddCarBtn* AddCar() const {
        eng::GameObject* go = home->Child("AddCarBtnContent");
        return go ? go->GetComponentInChildren<PMAddCarBtn>(true) : nullptr;
    }
    // Fills every open slot of the normal park (but Park_1 when one is to stay free) and locks the
    // slots from `locked` on.
    static void FillPark(int locked, bool oneFree) {
        MergeInfoMgr& store = MergeInfoMgr::Instance();
        for (int n = 1; n <= 33; ++n) {
            const bool car = n < locked && !(oneFree && n == 1);
            store.UpdateParkInfo({"Park_" + std::to_string(n), car ? "Morva" : "", car ? 1 : -1, car, n < locked});
        }
        if (PMPlayMgr* play = PMPlayMgr::Instance()) play->RefleshPark();
    }
    // A floating "No More Place" is on screen.
    static bool NoMorePlace() {
        TextTipMgr* tips = TextTipMgr::Instance();
        if (!tips) return false;
        for (const auto& tip : tips->Tips)
            if (tip && tip->InUsing && tip->TipText && tip->TipText->text() == "No More Place") return true;
        return false;
    }

    std::unique_ptr<PassScene> scene;
    UIPassModeStart* home = nullptr;
};

}  // namespace

TEST_F(PassHomeScreen, TheFirstShowingOpensTheRoadTabAndOtherPanelsOpenItAgain) {
    PlayerPrefsManager::Instance().SetPMPlayCurrentLv(2);
    OpenHome();
    EXPECT_EQ(home->TabBar()->CurTapType, GameTapType::TrelmRoad);
    EXPECT_TRUE(Shown("PlayBtn"));
    EXPECT_TRUE(Shown("GameMode"));
    EXPECT_TRUE(Shown("TapToPlayHand")) << "the hint until the third Pass level";
    EXPECT_TRUE(Shown("CrossAdContent")) << "the promotion slots from the second";
    EXPECT_FALSE(Shown("ChallengePlayBtn")) << "the challenge list stays closed in play";
    EXPECT_FALSE(Shown("AddCarBtnContent"));

    // Back from a run: the merge tab.
    UIManager::HideUI("UIPassModeStart");
    UIManager::ShowUI("UIPassModeStart");
    scene->host->RunFrames(1);
    EXPECT_EQ(home->TabBar()->CurTapType, GameTapType::MergeCar);
    EXPECT_TRUE(Shown("AddCarBtnContent"));
    EXPECT_TRUE(Shown("DeleteCar"));
    EXPECT_FALSE(Shown("PlayBtn"));

    // The ranking tab hides the screen; its close brings the road tab back.
    Select(GameTapType::Rank);
    EXPECT_TRUE(UIManager::IsUIActiveByTag("UIRank"));
    EXPECT_FALSE(UIManager::IsUIActiveByTag("UIPassModeStart"));
    UIManager::HideUI("UIRank");
    UIManager::ShowUI("UIPassModeStart");
    scene->host->RunFrames(1);
    EXPECT_EQ(home->TabBar()->CurTapType, GameTapType::TrelmRoad);

    // The mode switch's way out: the next visit opens on the road tab again.
    MessageMgr::SendMessage("UIPassModeStart", MessageKeyValue("GoToTrelm", std::any()));
    Select(GameTapType::MergeCar);
    UIManager::HideUI("UIPassModeStart");
    UIManager::ShowUI("UIPassModeStart");
    scene->host->RunFrames(1);
    EXPECT_EQ(home->TabBar()->CurTapType, GameTapType::TrelmRoad);
}

TEST_F(PassHomeScreen, TheHiddenChallengeButtonOpensTheListWhoseRowStartsItsLevel) {
    OpenHome();
    EXPECT_FALSE(Shown("LevelsContent"));
    // No tab shows the button; its handler still opens the list over the road controls.
    eng::GameObject* button = home->Child("ChallengePlayBtn");
    ASSERT_NE(button, nullptr);
    auto open = [&] {
        UIEventManager::Get(button)->OnClick(button);
        scene->host->RunFrames(1);
    };
    open();
    EXPECT_TRUE(Shown("LevelsContent"));
    EXPECT_FALSE(Shown("PlayBtn"));
    // Any tab closes it again.
    Select(GameTapType::MergeCar);
    EXPECT_FALSE(Shown("LevelsContent"));

    open();
    auto* list = home->Child("LevelsContent")->GetComponentInChildren<PMChallengeLvContent>();
    ASSERT_NE(list, nullptr);
    ASSERT_FALSE(list->LvItems.empty());
    ChallengeLvItem* first = list->LvItems.front().get();
    ASSERT_TRUE(first && first->LvUnlocked);
    eng::PointerEventData tap;
    first->OnPointerClick(tap);
    scene->host->RunFrames(1);
    EXPECT_FALSE(UIManager::IsUIActiveByTag("UIPassModeStart"));
    EXPECT_EQ(scene->play->PlayingLv, first->Lv);
    EXPECT_EQ(scene->play->PlayMode, PlayMode::BaseLv);
}

TEST_F(PassHomeScreen, TheMergeTabLeadsOnToTheMissionsFromItsSecondSelectionAtTheThirdPassLevel) {
    PlayerPrefsManager::Instance().SetPMPlayCurrentLv(3);
    OpenHome();
    Select(GameTapType::MergeCar);
    EXPECT_FALSE(UIManager::IsUIActiveByTag("UIGameMission")) << "never on the first selection";
    EXPECT_EQ(UIPassModeStart::PlayerEnterMergeTimes(), 1);
    Select(GameTapType::TrelmRoad);
    Select(GameTapType::MergeCar);
    EXPECT_TRUE(UIManager::IsUIActiveByTag("UIGameMission"));
    EXPECT_FALSE(UIManager::IsUIActiveByTag("UIPassModeStart"));
    EXPECT_EQ(eng::PlayerPrefs::GetInt("PassMode_PlayerEnterMergeTimes"), 2);
}

// Each row: the park as it stands, then what a tap on the add-car button does.
TEST_F(PassHomeScreen, TheAddCarButtonKeepsItsLookUnlessTheOpenParkIsFullAndRefusesAsTheParkStands) {
    struct Case {
        const char* park;
        int lockedFrom;  // 34: every slot open
        bool oneFree;
        int coins;
        bool countdown;
        bool disabledLook;
        const char* panel;  // the panel a tap opens, "" for none
        bool noMorePlace;
    };
    const Case cases[] = {
        {"short of coins", 20, true, 0, false, false, "UILackCoins", false},
        {"full, a slot locked", 20, false, 1000000, false, false, "UIUnlockParkTip", false},
        {"full, its countdown running", 20, false, 1000000, true, false, "", true},
        {"full, every slot open", 34, false, 1000000, false, true, "", true},
    };
    OpenHome();
    Select(GameTapType::MergeCar);
    PMAddCarBtn* button = AddCar();
    ASSERT_NE(button, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.park);
        FillPark(c.lockedFrom, c.oneFree);
        PlayerPrefsManager::Instance().SetPlayerCoin(c.coins);
        ParksUnlockMgr& timer = ParksUnlockMgr::Instance();
        timer.SetCurrentLockParkId("");
        timer.Init();
        if (c.countdown) {
            timer.StartUnlock();
            ASSERT_EQ(timer.LockingParkState(), LockingParkState::OnCountdown);
        }
        std::string unlockAsked;
        MsgHandler heard([&](const MessageKeyValue& kv) {
            if (const auto* id = kv.Get<std::string>()) unlockAsked = *id;
        });
        MessageMgr::AddMsgListener("UnlockPark", heard);
        scene->host->RunFrames(1);
        EXPECT_EQ(button->DisableBG && button->DisableBG->activeSelf(), c.disabledLook);
        const std::string parkBefore = eng::PlayerPrefs::GetString("ParkInfomation", "");
        button->OnClick();
        scene->host->RunFrames(1);
        MessageMgr::RemoveMsgListener("UnlockPark", heard);
        EXPECT_EQ(eng::PlayerPrefs::GetString("ParkInfomation", ""), parkBefore) << "nothing bought";
        EXPECT_EQ(PlayerPrefsManager::Instance().PlayerCoin(), c.coins) << "nothing taken";
        if (*c.panel) {
            EXPECT_TRUE(UIManager::IsUIActiveByTag(c.panel));
            UIManager::HideUI(c.panel);
        }
        EXPECT_EQ(unlockAsked, std::string(c.lockedFrom == 20 && !c.oneFree && !c.countdown ? "Park_20" : ""));
        EXPECT_EQ(NoMorePlace(), c.noMorePlace);
        if (c.countdown) timer.UnlockNow();
        scene->host->RunFrames(70);  // the floating text goes
    }
}

TEST_F(PassHomeScreen, ASavedAddCarLevelBeyondTheTableIsReportedOnceAndBuysFromTheTopRow) {
    eng::PlayerPrefs::SetInt("MergeCarLv", 99);
    LogCapture log;
    MergeCarUpgradeMgr& upgrade = MergeCarUpgradeMgr::Instance();
    upgrade.LoadConfig();
    int lines = 0;
    for (const LogCapture::Line& line : log.Lines(eng::LogLevel::Warning))
        lines += line.text.find("add-car level 99") != std::string::npos;
    EXPECT_EQ(lines, 1);
    ASSERT_NE(upgrade.CurLvUpgradeUnit(), nullptr);
    EXPECT_GT(upgrade.AddCarCost(), 0);

    OpenHome({{1, "Morva"}});
    Select(GameTapType::MergeCar);
    PlayerPrefsManager::Instance().SetPlayerCoin(upgrade.AddCarCost());
    ASSERT_NE(AddCar(), nullptr);
    AddCar()->OnClick();
    scene->host->RunFrames(1);
    EXPECT_EQ(PlayerPrefsManager::Instance().PlayerCoin(), 0);
    EXPECT_TRUE(MergeInfoMgr::Instance().GetParkUnitInfo("Park_2")->ParkedCar);
}

TEST_F(PassHomeScreen, ThePassBoardsOwnCountdownIsNeverStartedAndRunsOnTheNormalKeysWhenItIs) {
    OpenHome();
    PMParksUnlockMgr& twin = PMParksUnlockMgr::Instance();
    scene->host->RunFrames(5);
    EXPECT_TRUE(twin.UnlockTimeInfo().Infos.empty()) << "nothing starts the twin";
    EXPECT_EQ(twin.LockingParkId(), ParksUnlockMgr::Instance().LockingParkId()) << "the same saved slot in line";

    // Started, it opens the normal park's slot in line and redraws the Pass board.
    twin.Init();
    const std::string inLine = twin.LockingParkId();
    ASSERT_FALSE(inLine.empty());
    twin.StartUnlock();
    EXPECT_NE(eng::PlayerPrefs::GetString("ParkUnlockStartTime", ""), "");
    twin.UnlockNow();
    EXPECT_TRUE(MergeInfoMgr::Instance().GetParkUnitInfo(inLine)->Unlocked);
    eng::GameObject* slot = eng::GameObject::Find((std::stoi(inLine.substr(5)) <= 24 ? "ParkLot/Slot_" : "ExtraParks/Slot_") +
                                                  inLine.substr(5) + "/" + inLine);
    ASSERT_NE(slot, nullptr);
    EXPECT_TRUE(slot->GetComponent<PMParkInfo>()->ParkUnlocked());

    // With every slot open it forgets its slot and its keys.
    for (const ParkUnit& unit : MergeInfoMgr::Instance().ParkUnits().parkUnits)
        MergeInfoMgr::Instance().UnlockPark(unit.ParkId);
    twin.Init();
    EXPECT_TRUE(twin.AllParkUnlocked());
    EXPECT_EQ(eng::PlayerPrefs::GetString("CurrentLockParkId", "x"), "");
}
