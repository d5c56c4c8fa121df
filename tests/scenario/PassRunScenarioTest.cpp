// A Pass run as a player plays it: the home screen's Pass button brings the Pass scene, a record
// run through the traffic pays its coins, advances the record mission and uploads the ranking
// row, its result is claimed with a rewarded ad and leads back to the Pass home screen, and the
// Pass home screen's mode switch brings the player back to the park as it was.
#include <gtest/gtest.h>

#include "core/PlayerPrefsManager.h"
#include "core/UIManager.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/data/PlayerPrefs.h"
#include "monetisation/RewardAdBtnMgr.h"
#include "platform/LocalAdMediationService.h"
#include "ranking/MySqlConnectMgr.h"
#include "road/MissionMgr.h"
#include "road/PlayManager.h"
#include "tests/scenario/ParkScene.h"
#include "tests/support/FakeRankingServer.h"
#include "tests/support/PassScene.h"

namespace {

class PassRunScenario : public ParkScene {
protected:
    static std::shared_ptr<LocalAdMediationService> Ads() {
        return std::dynamic_pointer_cast<LocalAdMediationService>(AdMediationService::Current());
    }
    static bool ClaimUp(const std::string& tag) {
        UIBase* ui = UIManager::GetUI(tag);
        eng::GameObject* claim = ui ? ui->Child("Claim") : nullptr;
        // Up and popped in.
        return claim && claim->activeInHierarchy() && claim->transform()->localScale().x > 0.99f;
    }
    int Uploads() {
        int n = 0;
        for (const auto& call : host.Ranking().Calls()) n += call.procedure == "InsertOrUpdateRank";
        return n;
    }
};

}  // namespace

TEST_F(PassRunScenario, ARecordRunFromTheHomeScreenPaysUploadsAndReturnsToTheParkIntact) {
    PlayerPrefsManager& prefs = PlayerPrefsManager::Instance();
    prefs.SetCurrentLevel(3);
    prefs.SetChallengePlayCurrentLv(3);
    eng::PlayerPrefs::SetInt("AgreedPrivacy", 1);
    LaunchWithPark({{1, "Morva"}, {2, "Morva"}, {5, "Morva_Ruby"}});
    const std::string parkBefore = eng::PlayerPrefs::GetString("ParkInfomation", "");

    ASSERT_TRUE(host.Tap("UIStart/GameMode/PassModeBtn"));
    ASSERT_TRUE(host.RunUntil([] { return PMPlayMgr::Instance() && UIManager::IsUIActiveByTag("UIPassModeStart"); },
                              70 * 20));
    EXPECT_EQ(eng::SceneManager::GetActiveScene()->name, "PassCarPlay");
    PMPlayMgr* play = PMPlayMgr::Instance();
    ASSERT_TRUE(MySqlConnectMgr::Instance().WaitForWorker());
    const int coins = prefs.PlayerCoin();
    const int missions = PassScene::MissionProgress(MissionType::breakRecord);
    const int uploads = Uploads();

    // The Pass home screen's Play: idle traffic stops spawning, the pre-run panel starts the run.
    play->SetSceneCarsCreateActive(false);
    UIManager::HideUI("UIPassModeStart");
    UIManager::ShowUI("UIPMSelectView");
    ASSERT_TRUE(host.RunUntil([] { return PassScene::Cars()->CarState == PMCarState::Playing; }, 70 * 5));
    EXPECT_EQ(PassScene::Car()->gameObject()->name(), "Morva") << "the first parked car drives";

    // Boost in bursts through the traffic until the run ends, letting go when the guide asks.
    int frame = 0;
    bool held = false;
    ASSERT_TRUE(host.RunUntil(
        [&] {
            if (play->InSlowDownGuide || (held && frame % 140 == 100)) {
                EXPECT_TRUE(host.Release());
                held = false;
            } else if (!held && frame % 140 == 0) {
                held = static_cast<bool>(host.Press("PMEvents/PMBoostListener"));
            }
            ++frame;
            return play->GameState == GameState::Finished;
        },
        70 * 40));
    if (held) {
        ASSERT_TRUE(host.Release());
    }
    EXPECT_GT(play->MovedDistance, 20.0f);
    EXPECT_EQ(play->StarCount, 3) << "a first record run past 20 m";
    EXPECT_EQ(prefs.PlayerCoin(), coins + play->TotalReward);
    EXPECT_GE(play->TotalReward, 700 + 300);
    EXPECT_EQ(PassScene::MissionProgress(MissionType::breakRecord), missions + 1);
    EXPECT_FLOAT_EQ(prefs.PMRecordDistance(), play->MovedDistance);
    ASSERT_TRUE(host.RunUntil([&] { return Uploads() > uploads; }, 70)) << "the ranking row goes out";

    ASSERT_TRUE(host.RunUntil([] { return UIManager::IsUIActiveByTag("UIPMDistanceRecord"); }, 70 * 3));
    EXPECT_TRUE(UIManager::IsUIActiveByTag("UIFinishTop"));
    EXPECT_FALSE(UIManager::IsUIActiveByTag("UIPassModePlay"));

    // The result claimed with a rewarded ad: the run's coins once more, once the ad has paid.
    auto* byAd = UIManager::GetUI("UIPMDistanceRecord")->Child("ClaimByAd")->GetComponent<RewardBase>();
    ASSERT_TRUE(host.RunUntil([&] { return byAd->RewardAdReady && !Ads()->Shown() && ClaimUp("UIPMDistanceRecord"); },
                              70 * 8));
    const int paid = prefs.PlayerCoin();
    ASSERT_TRUE(host.Tap("UIPMDistanceRecord/Root/ClaimByAd"));
    ASSERT_TRUE(host.RunUntil([] { return Ads()->Shown() && Ads()->Shown()->format == AdFormat::Rewarded; }, 70));
    ASSERT_TRUE(host.RunUntil([] { return !Ads()->Shown(); }, 70 * 8)) << "the ad closes after its countdown";
    host.RunFrames(2);
    EXPECT_EQ(prefs.PlayerCoin(), paid + play->DistanceReward);
    ASSERT_TRUE(host.RunUntil([] { return !UIManager::IsUIActiveByTag("UIPMDistanceRecord"); }, 70));
    if (play->BreakScoreRecord) {
        // A first run with points beats the best score of 0: its panel follows and is claimed as paid.
        ASSERT_TRUE(UIManager::IsUIActiveByTag("UIPMScoreRecord"));
        ASSERT_TRUE(host.RunUntil([] { return ClaimUp("UIPMScoreRecord"); }, 70 * 5));
        ASSERT_TRUE(host.Tap("UIPMScoreRecord/Root/Claim"));
    }
    ASSERT_TRUE(host.RunUntil([] { return UIManager::IsUIActiveByTag("UIPassModeStart"); }, 70 * 2));
    EXPECT_FALSE(UIManager::IsUIActiveByTag("UIFinishTop"));
    EXPECT_FALSE(UIManager::IsUIActiveByTag("UIGameMission")) << "Pass level 2 is not above 2";
    EXPECT_EQ(play->GameState, GameState::WaitingToStart);

    // The Pass home screen's mode switch, on its road tab, back to the park (once the slot machine
    // a three-star run opens over it is closed).
    host.RunFrames(35);
    for (int i = 0; i < 4 && UIManager::TopUI() != "UIPassModeStart"; ++i) {
        host.Back();
        host.RunFrames(35);
    }
    ASSERT_EQ(UIManager::TopUI(), "UIPassModeStart");
    ASSERT_TRUE(host.Tap("UIPassModeStart/Root/UIGameTap/Root/Bar/Tap_Road"));
    host.RunFrames(2);
    ASSERT_TRUE(host.Tap("UIPassModeStart/Root/GameMode/TrelmMode"));
    ASSERT_TRUE(host.RunUntil([] { return PlayManager::Instance() && !PMPlayMgr::Instance(); }, 70 * 20));
    EXPECT_EQ(eng::SceneManager::GetActiveScene()->name, "MainScene");
    host.RunFrames(10);
    EXPECT_TRUE(UIManager::IsUIActiveByTag("UIPlay")) << "the park's main screen";
    EXPECT_EQ(eng::PlayerPrefs::GetString("ParkInfomation", ""), parkBefore) << "the park is as it was";
    EXPECT_EQ(CarOn(1), "Morva");
    EXPECT_EQ(CarOn(5), "Morva_Ruby");
    EXPECT_EQ(eng::Time::timeScale(), 1.0f);
}
