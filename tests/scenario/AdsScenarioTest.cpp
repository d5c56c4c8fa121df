// Ads as a player meets them, over the desktop ad service of a real launch: the first
// interstitial of a fresh install once it is due, and the offline reward doubled by a watched
// rewarded ad.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/AppInit.h"
#include "core/PlayerPrefsManager.h"
#include "core/UIManager.h"
#include "engine/data/PlayerPrefs.h"
#include "monetisation/AdMediationMgr.h"
#include "monetisation/AdsShowManager.h"
#include "monetisation/RewardAdBtnMgr.h"
#include "park/MergeCarUpgradeMgr.h"
#include "park/MergeInfoMgr.h"
#include "park/UIGameOffline.h"
#include "platform/LocalAdMediationService.h"
#include "road/MissionMgr.h"
#include "tests/support/GameHost.h"

namespace {

class AdsScenario : public ::testing::Test {
protected:
    static std::shared_ptr<LocalAdMediationService> Ads() {
        return std::dynamic_pointer_cast<LocalAdMediationService>(AdMediationService::Current());
    }
    static bool Showing(AdFormat format) {
        auto shown = Ads() ? Ads()->Shown() : std::nullopt;
        return shown && shown->format == format;
    }
    static PlayerPrefsManager& Prefs() { return PlayerPrefsManager::Instance(); }
    void LaunchToHome() {
        host.Launch();
        ASSERT_TRUE(host.RunUntil([] { return UIManager::IsUIActiveByTag("UIStart"); }, 70 * 12));
        host.RunFrames(2);
    }
    // The add-car button, and the new car's pop-up closed when it comes.
    void BuyCar() {
        ASSERT_TRUE(host.Tap("UIStart/AddCarBtn"));
        host.RunFrames(15);
        if (UIManager::IsUIActiveByTag("UINewCarUnlock")) UIManager::HideUI("UINewCarUnlock");
        host.RunFrames(2);
    }
    // The first two slots holding cars of one level.
    bool FindPair(int& a, int& b) {
        const auto& units = MergeInfoMgr::Instance().ParkUnits().parkUnits;
        for (size_t i = 0; i < units.size(); ++i)
            for (size_t j = i + 1; j < units.size(); ++j)
                if (units[i].ParkedCar && units[j].ParkedCar && units[i].CarLv == units[j].CarLv) {
                    a = std::stoi(units[i].ParkId.substr(5));
                    b = std::stoi(units[j].ParkId.substr(5));
                    return true;
                }
        return false;
    }
    static std::string Path(int n) {
        return (n <= 24 ? "ParkLot/Slot_" : "ExtraParks/Slot_") + std::to_string(n) + "/Park_" + std::to_string(n);
    }
    void MergeAPair() {
        int a = 0, b = 0;
        ASSERT_TRUE(FindPair(a, b));
        ASSERT_TRUE(host.Drag(Path(a), Path(b)));
        host.RunFrames(30);
        if (UIManager::IsUIActiveByTag("UINewCarUnlock")) UIManager::HideUI("UINewCarUnlock");
        host.RunFrames(2);
    }

    GameHost host;
};

TEST_F(AdsScenario, AFreshInstallPlaysUntilItsFirstInterstitialIsDueAndItIsShown) {
    // A new player who has taken the tutorial's steps (they have tests of their own) and the
    // privacy notice, so the park takes drags.
    eng::PlayerPrefs::SetInt("Guide_GuideStep", 16);
    Prefs().SetAgreedPrivacy(1);
    LaunchToHome();
    Prefs().SetPlayerCoin(100000);
    BuyCar();
    BuyCar();
    MergeAPair();
    EXPECT_EQ(MergeCarUpgradeMgr::Instance().MergedOutCarMaxLv(), 2);
    EXPECT_GE(AdsShowManager::PopAdRequestedTimes(), 1);
    EXPECT_FALSE(Showing(AdFormat::Interstitial)) << "the first request only counts";

    // A minute and more of play, and the interval since the launch, pass.
    host.RunFrames(70 * 65);
    ASSERT_GE(AppInit::RecordedSeconds(), 60);
    ASSERT_TRUE(AdMediationMgr::Instance().InterstitialReady());
    BuyCar();
    BuyCar();
    MergeAPair();
    EXPECT_TRUE(host.RunUntil([] { return Showing(AdFormat::Interstitial); }, 70 * 3))
        << "the notice, then the interstitial a second later";
    EXPECT_TRUE(host.RunUntil([] { return !Showing(AdFormat::Interstitial); }, 70 * 3));
    EXPECT_LT(AdsShowManager::adsMgr->PopAdWaitedTime(), 3.0f) << "its display restarted the interval";
}

TEST_F(AdsScenario, TheOfflineDoubleClaimPaysTwiceTheCoinsAfterTheRewardedAdCloses) {
    // A returning player: past the tutorial and the first level, away for ten minutes.
    eng::PlayerPrefs::SetInt("Guide_GuideStep", 16);
    eng::PlayerPrefs::SetInt("InitedFirstCar", 1);
    Prefs().SetPlayerFinishedTimes(1);
    Prefs().SetAgreedPrivacy(1);
    eng::PlayerPrefs::SetString("OfflineClaimedTime", "2026_3_2_9_50_0");
    // Both timed sales are over, so they do not pop up before the offline panel.
    eng::PlayerPrefs::SetFloat("GameLimitedOffer_OffersPassedTime", 1801.0f);
    eng::PlayerPrefs::SetFloat("NoAds_LimitedNoadsPassedTime", 1801.0f);
    LaunchToHome();
    ASSERT_TRUE(host.RunUntil([] { return UIManager::IsUIActiveByTag("UIGameOffline"); }, 70 * 5));
    auto* panel = UIManager::Get<UIGameOffline>("UIGameOffline");
    ASSERT_NE(panel, nullptr);
    const int offered = panel->CoinCount;
    ASSERT_GT(offered, 0);
    auto* button = panel->Child("RewardBtn")->GetComponent<RewardBase>();
    ASSERT_TRUE(host.RunUntil([&] { return button->RewardAdReady; }, 70 * 5)) << "a rewarded ad loads";
    host.RunFrames(40);  // past the panel's pop-in

    const int coins = Prefs().PlayerCoin();
    ASSERT_TRUE(host.Tap("UIGameOffline/Root/RewardBtn"));
    ASSERT_TRUE(host.RunUntil([] { return Showing(AdFormat::Rewarded); }, 70));
    EXPECT_EQ(Prefs().PlayerCoin(), coins) << "nothing before the ad has paid";
    ASSERT_TRUE(host.RunUntil([] { return !Ads()->Shown(); }, 70 * 8)) << "the ad closes after its countdown";
    host.RunFrames(2);
    EXPECT_EQ(Prefs().PlayerCoin(), coins + 2 * offered);
    EXPECT_FALSE(UIManager::IsUIActiveByTag("UIGameOffline"));
}

}  // namespace
