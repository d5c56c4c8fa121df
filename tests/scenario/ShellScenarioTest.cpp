// The shell panels in the whole game: a fresh install answers the privacy consent, plays the
// tutorial and its first level, and comes back two hours later to its offline earnings; the
// settings, language and nickname panels from the home screen.
#include <gtest/gtest.h>

#include <string>

#include "core/PlayerPrefsManager.h"
#include "core/UIManager.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/media/AudioSource.h"
#include "engine/ui/Input.h"
#include "park/GameGuideMgr.h"
#include "park/UIStart.h"
#include "tests/support/GameHost.h"

namespace {

class ShellScenario : public ::testing::Test {
protected:
    void LaunchToHome() {
        host.Launch();
        ASSERT_TRUE(host.RunUntil([] { return Shown("UIStart"); }, 70 * 12));
        host.RunFrames(2);
    }
    static bool Shown(const std::string& tag) { return UIManager::IsUIActiveByTag(tag); }
    static int Step() { return GameGuideMgr::Instance().GuideStep(); }
    static PlayerPrefsManager& Prefs() { return PlayerPrefsManager::Instance(); }
    static bool Heard(const std::string& clip) {
        for (const auto& play : eng::AudioSource::PlayLog())
            if (play.clip == clip) return true;
        return false;
    }
    // Closes whatever pop-up came over the home screen, as a player would.
    void ClosePopUps() {
        // An interstitial's notice, then the ad, which closes itself without a window.
        if (Shown("UIAdsShowTip")) host.RunUntil([] { return !Shown("UIAdsShowTip"); }, 70 * 10);
        for (const char* close :
             {"UINewCarUnlock/Root/Close", "UICoolDown/Root/Close", "UILackCoins/Root/Close",
              "UILimitedTimeOffer/Root/CloseBtn", "UILimitedNoads/Root/Close"})
            if (host.IsShown(close)) (void)host.Tap(close);
    }
    // Buys cars with the add-car button until the tutorial reaches the step, waiting for the
    // parked cars' coins when the price is not there yet.
    void BuyCarsUntilStep(int step) {
        for (int tries = 0; tries < 80 && Step() < step; ++tries) {
            ClosePopUps();
            (void)host.Tap("UIStart/AddCarBtn");
            host.RunFrames(20);
            ClosePopUps();
            host.RunFrames(70 * 2);
        }
        ASSERT_EQ(Step(), step);
    }
    void PlayTheFirstLevel() {
        ASSERT_TRUE(host.Tap("UIStart/LevelBtn"));
        ASSERT_TRUE(host.Tap("UIPlayView/Root/Angle_1_Btn"));
        host.RunFrames(2);
        ASSERT_TRUE(host.Tap("QTEEvent"));
        std::string result;
        host.RunUntil(
            [&] {
                for (const char* tag : {"UIGameFinish", "UIGameFailed"})
                    if (Shown(tag)) result = tag;
                return !result.empty();
            },
            70 * 120);
        ASSERT_FALSE(result.empty()) << "the level never ended";
        host.RunFrames(70 * 3);
        ASSERT_TRUE(host.Tap(result + "/Root/Close"));
        ASSERT_TRUE(host.RunUntil([] { return Shown("UIStart"); }, 70 * 5));
    }

    GameHost host;
};

}  // namespace

TEST_F(ShellScenario, AFreshInstallAgreesToPrivacyPlaysOnAndFindsItsOfflineEarningsTwoHoursLater) {
    LaunchToHome();
    // Nothing is saved: the consent lies over the home screen and the tutorial.
    ASSERT_TRUE(Shown("UIGamePrivacy"));
    EXPECT_EQ(UIManager::TopUI(), "UIGamePrivacy");
    ASSERT_TRUE(host.Tap("UIGamePrivacy/Root/OkBtn"));
    EXPECT_FALSE(Shown("UIGamePrivacy"));
    EXPECT_EQ(Prefs().AgreedPrivacy(), 1);

    // The tutorial: ten cars, the automatic merge, its tip, the first level, one more car.
    BuyCarsUntilStep(11);
    ASSERT_TRUE(host.Tap("UIStart/AutoMergeBtn"));
    ASSERT_TRUE(host.RunUntil(
        [this] {
            ClosePopUps();
            return host.IsShown("UIGameGuide/Root/Guide_12");
        },
        70 * 60));
    ASSERT_TRUE(host.Tap("UIGameGuide/Root/Guide_12"));
    host.RunFrames(5);
    ClosePopUps();
    PlayTheFirstLevel();
    EXPECT_EQ(Prefs().PlayerFinishedTimes(), 1);
    BuyCarsUntilStep(16);
    ClosePopUps();
    host.RunFrames(20);

    // The home screen is on top, so its timed-interstitial clock runs.
    ASSERT_EQ(UIManager::TopUI(), "UIStart");
    const float clock = UIStart::AdsClockTime();
    host.RunFrames(70);
    EXPECT_GT(UIStart::AdsClockTime(), clock + 0.9f);

    // Two hours away, then a cold start: the offline earnings come at once, no consent again.
    host.AdvanceClock(2 * 3600);
    host.Relaunch();
    ASSERT_TRUE(host.RunUntil([] { return Shown("UIStart"); }, 70 * 12));
    // The timed sale comes first on the home screen; closed, the offline earnings follow.
    EXPECT_TRUE(host.RunUntil(
        [this] {
            ClosePopUps();
            return Shown("UIGameOffline");
        },
        70 * 2));
    EXPECT_FALSE(Shown("UIGamePrivacy"));
}

TEST_F(ShellScenario, SettingsFromTheHomeScreenThenALanguageTheHomeScreenFollowsAndANickname) {
    eng::PlayerPrefs::SetInt("Guide_GuideStep", 16);
    eng::PlayerPrefs::SetInt("AgreedPrivacy", 1);
    LaunchToHome();
    ASSERT_TRUE(host.Tap("UIStart/Setting"));
    ASSERT_TRUE(Shown("UISetting"));
    host.RunFrames(30);
    EXPECT_TRUE(host.IsShown("UISetting/Root/Sound/On"));
    ASSERT_TRUE(host.Tap("UISetting/Root/Sound"));
    EXPECT_EQ(Prefs().SoundSet(), 0);
    EXPECT_FALSE(host.IsShown("UISetting/Root/Sound/On"));
    eng::AudioSource::ClearPlayLog();
    ASSERT_TRUE(host.Tap("UISetting/Root/Close"));
    EXPECT_FALSE(Shown("UISetting"));
    EXPECT_FALSE(Heard("Hide")) << "sound is off";
    EXPECT_EQ(UIManager::TopUI(), "UIStart");

    // Nothing on the home screen opens the chooser; it is shown as a menu would show it.
    EXPECT_EQ(host.TextOf("UIStart/ShopBtn/Label"), "Shop");
    UIManager::ShowUI("UILanguage");
    host.RunFrames(40);
    ASSERT_TRUE(host.Tap("UILanguage/Root/Chinese"));
    host.RunFrames(1);
    EXPECT_EQ(host.TextOf("UIStart/ShopBtn/Label"), "商店");
    EXPECT_EQ(host.TextOf("UIStart/CarsBtn/Label"), "车辆");
    ASSERT_TRUE(host.Tap("UILanguage/Root/Close"));
    EXPECT_FALSE(Shown("UILanguage"));

    UIManager::ShowUI("UINickname");
    host.RunFrames(30);
    ASSERT_TRUE(host.Tap("UINickname/Root/SetNickname"));
    eng::Input::QueueText("车手 Max");
    host.RunFrames(2);
    ASSERT_TRUE(host.IsShown("UINickname/Root/OKBtn"));
    ASSERT_TRUE(host.Tap("UINickname/Root/OKBtn"));
    EXPECT_FALSE(Shown("UINickname"));
    EXPECT_EQ(Prefs().PlayerNickname(), "车手 Max");
    EXPECT_EQ(Prefs().SetedNickname(), 1);
    EXPECT_EQ(UIManager::TopUI(), "UIStart");
}
