// A won level leaves an energy chest on the home screen's chest row; the player opens it with
// energy and the gems arrive.
#include <gtest/gtest.h>

#include <memory>

#include "core/PlayerPrefsManager.h"
#include "core/UIManager.h"
#include "engine/data/PlayerPrefs.h"
#include "platform/RemoteConfigService.h"
#include "road/PlayManager.h"
#include "road/TrelmChestsMgr.h"
#include "tests/support/FakeRemoteConfigService.h"
#include "tests/support/GameHost.h"

TEST(LevelChest, AWonLevelAddsAChestThatTheHomeScreenOpensWithEnergyForGems) {
    auto remote = std::make_shared<FakeRemoteConfigService>();
    RemoteConfigService::Install(remote);
    GameHost host;
    // Both values must be saved before Launch, since the run has to reach the home screen without
    // a tutorial step or consent panel in its way.
    eng::PlayerPrefs::SetInt("Guide_GuideStep", 16);  // past the tutorial
    eng::PlayerPrefs::SetInt("AgreedPrivacy", 1);     // and the privacy consent
    host.Launch();
    ASSERT_TRUE(host.RunUntil([] { return UIManager::IsUIActiveByTag("UIStart"); }, 70 * 12));
    host.RunFrames(2);
    // A slot shows either its chest or its empty background, so the two are checked as a pair
    // here, after the win and after the opening.
    EXPECT_FALSE(host.IsShown("UIStart/TrelmChests/Chest_1")) << "no chest before a win";
    EXPECT_TRUE(host.IsShown("UIStart/TrelmChests/ChestBG_1"));

    ASSERT_TRUE(host.Tap("UIStart/LevelBtn"));
    ASSERT_TRUE(host.Tap("UIPlayView/Root/Angle_1_Btn"));
    host.RunFrames(2);
    ASSERT_TRUE(host.Tap("QTEEvent"));
    // The limit is generous, 8400 frames or about two minutes, because the level is played through
    // at its normal length.
    ASSERT_TRUE(host.RunUntil([] { return UIManager::IsUIActiveByTag("UIGameFinish"); }, 70 * 120));
    EXPECT_TRUE(TrelmChestsMgr::Instance().IsChestEnable(1));
    host.RunFrames(70 * 3);  // the buttons rise after the picture
    ASSERT_TRUE(host.Tap("UIGameFinish/Root/Close"));
    ASSERT_TRUE(host.RunUntil([] { return UIManager::IsUIActiveByTag("UIStart"); }, 70 * 3));
    host.RunFrames(2);

    ASSERT_TRUE(host.IsShown("UIStart/TrelmChests/Chest_1"));
    EXPECT_FALSE(host.IsShown("UIStart/TrelmChests/ChestBG_1"));
    // This is the energy price of the chest, which the balance further down relies on.
    EXPECT_EQ(host.TextOf("UIStart/TrelmChests/Chest_1/EnergyText"), "15");
    EXPECT_FALSE(host.IsShown("UIStart/TrelmChests/Chest_2"));

    PlayerPrefsManager& prefs = PlayerPrefsManager::Instance();
    // Set to a known amount above the price, so the tap can pay: 20 - 15 leaves 5.
    prefs.SetPlayerEnergy(20);
    // Read after the win and before the tap, so gems earned earlier don't count towards the
    // chest's five.
    const int gems = prefs.PlayerDiamond();
    ASSERT_TRUE(host.Tap("UIStart/TrelmChests/Chest_1"));
    EXPECT_EQ(prefs.PlayerEnergy(), 5);
    EXPECT_EQ(prefs.PlayerDiamond(), gems + 5) << "the first chest pays five gems";
    EXPECT_TRUE(UIManager::IsUIActiveByTag("UIGemRewardTip"));
    EXPECT_FALSE(host.IsShown("UIStart/TrelmChests/Chest_1"));
    EXPECT_TRUE(host.IsShown("UIStart/TrelmChests/ChestBG_1"));
    EXPECT_FALSE(TrelmChestsMgr::Instance().IsChestEnable(1));
}
