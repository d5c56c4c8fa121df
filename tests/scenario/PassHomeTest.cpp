// The Pass home screen as a player uses it: the mode switch brings the Pass scene on its road tab,
// the merge tab merges two of the normal park's cars on the Pass board, the add-car button buys a
// car into the normal park, and every panel opened from the screen (exit prompt, ranking,
// pre-run) leads back to it; the mode switch then brings the player back to the park as changed.
#include <gtest/gtest.h>

#include "core/GameModeBtn.h"
#include "core/PlayerPrefsManager.h"
#include "core/UIManager.h"
#include "engine/core/SceneManager.h"
#include "engine/data/PlayerPrefs.h"
#include "passmode/PMParkInfo.h"
#include "passmode/PMPlayMgr.h"
#include "passmode/UIPassModeStart.h"
#include "park/MergeCarUpgradeMgr.h"
#include "road/MissionMgr.h"
#include "road/PlayManager.h"
#include "tests/scenario/ParkScene.h"
#include "tests/support/PassScene.h"

namespace {

class PassHome : public ParkScene {
protected:
    static constexpr const char* kHome = "UIPassModeStart/Root/";

    static std::string PassCarOn(int n) {
        eng::GameObject* go = eng::GameObject::Find(Path(n));
        auto* slot = go ? go->GetComponent<PMParkInfo>() : nullptr;
        DragCarInfo* info = slot ? slot->GetCarInfo() : nullptr;
        return info ? info->Id() : "";
    }
    static int Missions() {
        int sum = 0;
        for (const auto& group : MissionMgr::Instance().SameTypeMissions())
            for (const MissionUnit* m : group.STMissions) sum += m->Progress;
        return sum;
    }
    bool HomeShown() { return UIManager::IsUIActiveByTag("UIPassModeStart") && UIManager::TopUI() == "UIPassModeStart"; }

    // Back key presses until the home screen is on top again, as a player leaves pop-ups.
    void CloseWhatCovers() {
        for (int i = 0; i < 8; ++i) {
            host.RunFrames(70);
            if (HomeShown()) break;
            host.Back();
        }
        host.RunFrames(35);
    }

    // The Pass button of the mode switch, as the normal screens carry it.
    void EnterPass() {
        auto* pass = eng::GameObject::Create("PassModeBtn")->AddComponent<PassModeBtn>();
        pass->OnClick(pass->gameObject());
        ASSERT_TRUE(host.RunUntil([this] { return PMPlayMgr::Instance() && HomeShown(); }, 70 * 20));
        host.RunFrames(2);
    }
};

}  // namespace

TEST_F(PassHome, TheMergeTabMergesTheNormalParksCarsTheAddCarButtonBuysIntoItAndEveryPanelLeadsBack) {
    PlayerPrefsManager& prefs = PlayerPrefsManager::Instance();
    prefs.SetCurrentLevel(3);
    prefs.SetChallengePlayCurrentLv(3);
    LaunchWithPark({{1, "Morva"}, {2, "Morva"}, {5, "Morva_Ruby"}});
    prefs.SetPlayerCoin(100000);
    EnterPass();
    EXPECT_EQ(eng::SceneManager::GetActiveScene()->name, "PassCarPlay");

    // The first visit opens the road tab: Play and the mode switch, no park buttons.
    auto* home = UIManager::Get<UIPassModeStart>("UIPassModeStart");
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(home->TabBar()->CurTapType, GameTapType::TrelmRoad);
    EXPECT_TRUE(host.IsShown(std::string(kHome) + "PlayBtn"));
    EXPECT_TRUE(host.IsShown(std::string(kHome) + "GameMode"));
    EXPECT_FALSE(host.IsShown(std::string(kHome) + "AddCarBtnContent"));
    EXPECT_EQ(PassCarOn(5), "Morva_Ruby") << "the Pass board shows the normal park";

    // The merge tab: the park's buttons, and the two level-1 cars merged by a drag.
    ASSERT_TRUE(host.Tap(std::string(kHome) + "UIGameTap/Root/Bar/Tap_Merge"));
    host.RunFrames(2);
    EXPECT_TRUE(host.IsShown(std::string(kHome) + "AddCarBtnContent/AddCarBtn"));
    EXPECT_TRUE(host.IsShown(std::string(kHome) + "DeleteCar"));
    EXPECT_FALSE(host.IsShown(std::string(kHome) + "PlayBtn"));
    EXPECT_EQ(UIPassModeStart::PlayerEnterMergeTimes(), 1);
    const int missions = Missions();
    ASSERT_TRUE(host.Drag(Path(1), Path(2)));
    host.RunFrames(5);
    const std::string merged = MergeInfoMgr::Instance().GetCarIdByLv(2, 1);
    EXPECT_EQ(PassCarOn(2), merged);
    EXPECT_EQ(PassCarOn(1), "");
    EXPECT_EQ(Saved(2).CarId, merged) << "saved in the normal park at once";
    EXPECT_FALSE(Saved(1).ParkedCar);
    EXPECT_GT(Missions(), missions) << "the merge counts for the missions";
    // The new car's pop-up (and any offer after the merge) closes with the back key.
    CloseWhatCovers();

    // The add-car button buys into the first free slot of the normal park.
    const int coins = prefs.PlayerCoin();
    const int cost = MergeCarUpgradeMgr::Instance().AddCarCost();
    ASSERT_TRUE(host.Tap(std::string(kHome) + "AddCarBtnContent/AddCarBtn"));
    host.RunFrames(2);
    EXPECT_EQ(prefs.PlayerCoin(), coins - cost);
    EXPECT_TRUE(Saved(1).ParkedCar) << "Park_1 was the first free slot";
    EXPECT_EQ(PassCarOn(1), Saved(1).CarId);
    EXPECT_EQ(prefs.ExtraGuideIndex(), 1);
    const ParkUnit bought = Saved(1);

    // The back key: the exit prompt, whose close leads back to the home screen.
    host.Back();
    host.RunFrames(2);
    ASSERT_TRUE(UIManager::IsUIActiveByTag("UIExitGame"));
    EXPECT_FALSE(UIManager::IsUIActiveByTag("UIPassModeStart"));
    host.RunFrames(35);
    ASSERT_TRUE(host.Tap("UIExitGame/Root/Close"));
    ASSERT_TRUE(host.RunUntil([this] { return HomeShown(); }, 70));

    // The ranking tab opens the ranking, whose back leads to the home screen's road tab.
    ASSERT_TRUE(host.Tap(std::string(kHome) + "UIGameTap/Root/Bar/Tap_Rank"));
    host.RunFrames(2);
    ASSERT_TRUE(UIManager::IsUIActiveByTag("UIRank"));
    host.Back();
    ASSERT_TRUE(host.RunUntil([this] { return HomeShown(); }, 70));
    EXPECT_EQ(home->TabBar()->CurTapType, GameTapType::TrelmRoad);

    // Play: the pre-run panel starts the drive at once; the driving screen's Home ends the run, and
    // the back key through whatever the result brings leads to the waiting scene's home screen.
    ASSERT_TRUE(host.Tap(std::string(kHome) + "PlayBtn"));
    ASSERT_TRUE(host.RunUntil([] { return UIManager::IsUIActiveByTag("UIPassModePlay"); }, 70));
    EXPECT_FALSE(UIManager::IsUIActiveByTag("UIPassModeStart"));
    // Home takes taps once the car is on the road.
    ASSERT_TRUE(host.RunUntil([] { return PassScene::Cars()->CarState == PMCarState::Playing; }, 70 * 5));
    host.RunFrames(35);
    ASSERT_TRUE(host.Tap("UIPassModePlay/Root/HomeBtn"));
    ASSERT_TRUE(host.RunUntil([] { return UIManager::IsUIActiveByTag("UIFinishTop"); }, 70 * 15));
    host.RunFrames(70 * 3);
    CloseWhatCovers();
    ASSERT_TRUE(HomeShown());
    EXPECT_EQ(PMPlayMgr::Instance()->GameState, GameState::WaitingToStart);
    EXPECT_EQ(home->TabBar()->CurTapType, GameTapType::MergeCar) << "after a run the merge tab";

    // The mode switch's park button: the main scene with the park as the Pass screen left it.
    ASSERT_TRUE(host.Tap(std::string(kHome) + "UIGameTap/Root/Bar/Tap_Road"));
    host.RunFrames(2);
    ASSERT_TRUE(host.Tap(std::string(kHome) + "GameMode/TrelmMode"));
    ASSERT_TRUE(host.RunUntil([] { return PlayManager::Instance() && !PMPlayMgr::Instance(); }, 70 * 20));
    host.RunFrames(10);
    EXPECT_EQ(CarOn(2), merged);
    EXPECT_EQ(CarOn(1), bought.CarId);
    EXPECT_EQ(CarOn(5), "Morva_Ruby");
}
