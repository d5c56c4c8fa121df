// The ad layer's pacing: the interstitial gate and its order, the two clocks, ads-free, the
// banner strip, the MREC swap and the return after a long time away.
#include <functional>
#include <string>
#include <vector>

#include "core/AppInit.h"
#include "core/PlayerPrefsManager.h"
#include "core/UIManager.h"
#include "engine/data/PlayerPrefs.h"
#include "park/MergeCarUpgradeMgr.h"
#include "park/UIStart.h"
#include "tests/unit/monetisation/AdTestFixture.h"

namespace {

using AdsShowManagerTest = AdLayerTest;

// Each case closes one gate while the others stay open, so a missing show can be put down to that
// gate. The request count must rise to 1 in every case, whether or not the ad shows.
TEST_F(AdsShowManagerTest, EveryRequestCountsBeforeTheGateAndEachGateStopsIt) {
    struct Case {
        const char* name;
        std::function<void()> setUp;
        bool shows;
    };
    const std::vector<Case> cases = {
        {"all gates open", [] {}, true},
        {"best car below the needed level",
         [this] { Remote("cfg_1stPop_interrupt_enableMaxCar", "5"); }, false},
        {"too few requests so far", [this] { Remote("cfg_1stPop_interrupt", "3"); }, false},
        {"too little play recorded", [this] { Remote("ads_1stPopTime_mn", "2"); }, false},
        {"no ads bought", [] { PlayerPrefsManager::Instance().SetAdsFree(1); }, false},
        {"ad switch saved at 0", [] { AdsShowManager::SetEnableShowAds(0); }, false},
        {"remote interstitial switch off", [this] { Remote("cfg_ads_pop_enable", "0"); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The scene is shared by all cases, so whatever an earlier one may have changed is set
        // back here. The case's own set-up has to come after this, or the reset would undo it.
        OpenGate();
        Remote("cfg_ads_pop_enable", "1");
        PlayerPrefsManager::Instance().SetAdsFree(0);
        AdsShowManager::SetEnableShowAds(1);
        AdsShowManager::SetPopAdRequestedTimes(0);
        c.setUp();
        // A loaded ad and a clock past the interval leave the gate under test as the only thing
        // that can stop the show.
        ads->FillLoad(Pop());
        Layer()->SetPopAdWaitedTime(100);
        // Shows add up over the cases, so only the difference is compared.
        const int shows = PopShows();
        Layer()->ShowInterstitial();
        EXPECT_EQ(AdsShowManager::PopAdRequestedTimes(), 1) << "counted before any gate";
        EXPECT_EQ(PopShows() - shows, c.shows ? 1 : 0);
    }
}

TEST_F(AdsShowManagerTest, AFreshInstallShowsNothingBeforeItsSecondRequestItsCarAndItsMinuteOfPlay) {
    Remote("cfg_1stPop_interrupt", "2");
    Remote("cfg_1stPop_interrupt_enableMaxCar", "2");
    Remote("ads_1stPopTime_mn", "1");
    ads->FillLoad(Pop());
    Layer()->SetPopAdWaitedTime(100);
    // The car level and the 60 recorded seconds sit exactly at their limits, so both gates are
    // open from the start and only the request count holds back the first call.
    MergeCarUpgradeMgr::Instance().SetMergedOutCarMaxLv(2);
    AppInit::SetRecordedSeconds(60);
    Layer()->ShowInterstitial();
    EXPECT_EQ(PopShows(), 0) << "the first request only counts";
    Layer()->ShowInterstitial();
    EXPECT_EQ(PopShows(), 1);

    ads->FillLoad(Pop());
    AppInit::SetRecordedSeconds(59);
    Layer()->ShowInterstitial();
    EXPECT_EQ(PopShows(), 1) << "a second short of the minute";
    // The refused request was counted as well.
    EXPECT_EQ(AdsShowManager::PopAdRequestedTimes(), 3);
}

// Two clocks run side by side: one decides whether an interstitial may show, the other whether a
// request counts as an opportunity. The test brings them due one at a time to prove that neither
// outcome depends on the other.
TEST_F(AdsShowManagerTest, TheOpportunityCountDoesNotDependOnTheShow) {
    ads->FillLoad(Pop());
    const float interval = Layer()->PopAdSpaceTime();
    // 0.01 s short of the interval stops the show, while the opportunity clock, exactly at the
    // interval, is counted and goes back to 0.
    Layer()->SetPopAdWaitedTime(interval - 0.01f);
    Layer()->SetFakePopAdWaitedTime(interval);
    const int before = Opportunities();
    Layer()->ShowInterstitial();
    EXPECT_EQ(PopShows(), 0) << "one frame short of the interval";
    EXPECT_EQ(Opportunities(), before + 1);
    EXPECT_EQ(Layer()->FakePopAdWaitedTime(), 0);

    // The other way round: shown, but the opportunity clock has not come round yet.
    Layer()->SetPopAdWaitedTime(interval);
    Layer()->ShowInterstitial();
    EXPECT_EQ(PopShows(), 1);
    // The opportunity clock was set to 0 by the request before and no frame has run since, so this
    // show adds no opportunity.
    EXPECT_EQ(Opportunities(), before + 1);

    // Two requests in one frame both reach the service: only the display report resets the clock.
    ads->FillLoad(Pop());
    Layer()->ShowInterstitial();
    EXPECT_EQ(PopShows(), 2);
    // Neither show was followed by a display report, so the clock still stands past the interval;
    // that is why the second request got through.
    EXPECT_GE(Layer()->PopAdWaitedTime(), interval);
}

TEST_F(AdsShowManagerTest, WithNoInterstitialLoadedARequestAsksForALoadAndTheNoticeVariantsDoNothing) {
    Layer()->SetPopAdWaitedTime(100);
    const int loads = ads->Count("load " + Pop());
    Layer()->ShowInterstitial();
    EXPECT_EQ(ads->Count("load " + Pop()), loads + 1);
    // With nothing loaded the notice variants neither open the panel nor ask for a load, unlike
    // the plain request above.
    Layer()->ShowPopAdWithLoad();
    Layer()->ShowPopAdWithLoadDirectly();
    Layer()->ShowPopAdWithLoadInGame();
    EXPECT_FALSE(UIManager::IsUIActiveByTag("UIAdsShowTip"));
    EXPECT_EQ(ads->Count("load " + Pop()), loads + 1);

    ads->FillLoad(Pop());
    // The same call opens the notice once an ad is loaded, so the missing ad was what held it
    // back.
    Layer()->ShowPopAdWithLoadInGame();
    EXPECT_TRUE(UIManager::IsUIActiveByTag("UIAdsShowTip"));
}

TEST_F(AdsShowManagerTest, ClocksStopTenSecondsPastTheIntervalAndOnlyTheDisplayReportResetsThem) {
    const float interval = Layer()->PopAdSpaceTime();
    // Runs 30 seconds past the interval, but both clocks stop 10 seconds past it, so a long wait
    // does not build up further.
    RunSeconds(interval + 30);
    EXPECT_NEAR(Layer()->PopAdWaitedTime(), interval + 10, 0.05f);
    EXPECT_NEAR(Layer()->FakePopAdWaitedTime(), interval + 10, 0.05f);

    ads->FillLoad(Pop());
    Layer()->ShowInterstitial();
    EXPECT_GT(Layer()->PopAdWaitedTime(), interval) << "a show alone does not reset the clock";
    // Given a value other than 0 so that the reset by the display report can be seen.
    UIStart::SetAdsClockTime(20);
    ads->Displayed(Pop());
    EXPECT_EQ(Layer()->PopAdWaitedTime(), 0);
    EXPECT_EQ(UIStart::AdsClockTime(), 0) << "the home screen's clock too";
    EXPECT_EQ(Layer()->FakePopAdWaitedTime(), 0) << "counted as an opportunity by the request";
}

TEST_F(AdsShowManagerTest, AWatchedRewardedAdTakesItsReductionOffBothClocksDownToZero) {
    Remote("cfg_ads_rewarded_reducedTime", "25");
    Layer()->SetPopAdWaitedTime(10);
    Layer()->SetFakePopAdWaitedTime(40);
    // Takes 25 off each clock: 10 would fall to -15 and is held at 0, while 40 becomes 15.
    Layer()->DecPopAdWaitedTime();
    EXPECT_EQ(Layer()->PopAdWaitedTime(), 0);
    EXPECT_EQ(Layer()->FakePopAdWaitedTime(), 15);
}

TEST_F(AdsShowManagerTest, AdsFreeStopsInterstitialBannerMrecAndAppOpenButNotRewardedAds) {
    AppInit::SetRecordedSeconds(3600);
    Remote("cfg_ads_banner_enable", "1");
    Layer()->StartBanner(false);
    // The banner has to be on screen before ads-free is bought, otherwise the checks on hiding and
    // destroying it would prove nothing.
    ASSERT_TRUE(ads->Visible(Mediation().BannerAdUnitId));

    PlayerPrefsManager::Instance().SetAdsFree(1);
    ads->FillLoad(Pop());
    Layer()->SetPopAdWaitedTime(100);
    Layer()->ShowInterstitial();
    Layer()->ShowPopAdDirectly();
    EXPECT_EQ(PopShows(), 0);
    EXPECT_FALSE(Layer()->EnableShowBanner());
    Layer()->HideSmartBanner();
    EXPECT_TRUE(ads->Visible(Mediation().BannerAdUnitId)) << "HideSmartBanner does nothing when ads-free";
    Layer()->DestroySmartBanner();
    EXPECT_FALSE(ads->Visible(Mediation().BannerAdUnitId)) << "the no-ads grant still takes it away";
    // Earlier shows of the banner are in the count, so StartBanner is checked by the count staying
    // the same.
    const int bannerShows = ads->Count("show " + Mediation().BannerAdUnitId);
    Layer()->StartBanner(false);
    EXPECT_EQ(ads->Count("show " + Mediation().BannerAdUnitId), bannerShows);
    Layer()->ShowMrecOnly(true);
    EXPECT_FALSE(ads->Visible(Mediation().MRecAdUnitId));
    // Ads-free stops the MREC before its load, not only its show.
    EXPECT_EQ(ads->Count("load " + Mediation().MRecAdUnitId), 0);

    ads->FillLoad(Rewarded());
    int paid = 0;
    Layer()->ShowReward({}, {}, [&] { ++paid; });
    EXPECT_EQ(ads->Count("show " + Rewarded()), 1);
    // Plays the shown ad to its reward; the callback must then pay exactly once, ads-free or not.
    ads->PlayShown(Rewarded(), true);
    EXPECT_EQ(paid, 1);
}

TEST_F(AdsShowManagerTest, TheBannerStripFollowsTheBannerRuleEveryFrameOnceTheGameIsEntered) {
    eng::GameObject* strip = Layer()->BannerBG;
    ASSERT_NE(strip, nullptr);
    AppInit::SetRecordedSeconds(3600);
    Remote("cfg_ads_banner_enable", "1");
    host.RunFrames(2);
    EXPECT_FALSE(strip->activeSelf()) << "not before the game is entered and the remote fetch has ended";

    // Follows the order of the start-up: the dependency check, two frames, then the end of the
    // fetch.
    ASSERT_TRUE(remote->CompleteDependencyCheck(DependencyStatus::Available));
    host.RunFrames(2);
    // A failed fetch is enough; the strip waits for the fetch to end, not for it to succeed.
    ASSERT_TRUE(remote->CompleteFetch(FetchOutcome::Faulted));
    AppInit::Instance()->SetGameEntered(true);
    host.RunFrames(2);
    EXPECT_TRUE(strip->activeSelf());

    PlayerPrefsManager::Instance().SetAdsFree(1);
    host.RunFrames(1);
    EXPECT_FALSE(strip->activeSelf()) << "ads-free hides it on the next frame";
    // Ads-free is taken back so that in the next part only the open collection can keep the strip
    // hidden.
    PlayerPrefsManager::Instance().SetAdsFree(0);

    UIManager::ShowUI("UICollection");
    ASSERT_EQ(UIManager::TopUI(), "UICollection");
    // The rule would switch the strip on again on the next frame, but it leaves the strip alone
    // while the collection is the top screen. Once that closes, one frame brings the strip back.
    Layer()->HideBannerBG();
    host.RunFrames(2);
    EXPECT_FALSE(strip->activeSelf()) << "the collection keeps the strip as it left it";
    UIManager::HideUI("UICollection");
    host.RunFrames(1);
    EXPECT_TRUE(strip->activeSelf());
}

TEST_F(AdsShowManagerTest, TheMrecSwapHidesTheBannerForTheChosenMrecAndBringsItBack) {
    AppInit::SetRecordedSeconds(3600);
    Remote("cfg_ads_banner_enable", "1");
    const std::string banner = Mediation().BannerAdUnitId, top = Mediation().MRecAdUnitId_Top,
                      bottom = Mediation().MRecAdUnitId;
    Layer()->StartBanner(false);
    Layer()->ShowBannerBG();
    ASSERT_TRUE(Layer()->BannerBG->activeSelf());
    // The calls made to set the banner up are dropped, so the list below holds those of the swap
    // alone.
    ads->calls.clear();

    // False picks the MREC at the top, true the one at the bottom.
    Layer()->ShowMrecOnly(false);
    // The order is part of the check: the banner goes first, both MRECs are loaded, and only the
    // chosen one is shown.
    EXPECT_EQ(ads->calls, (std::vector<std::string>{"hide " + banner, "load " + top, "load " + bottom, "show " + top}));
    EXPECT_FALSE(Layer()->BannerBG->activeSelf());
    EXPECT_EQ(ads->Position(top), AdViewPosition::TopCenter);

    ads->calls.clear();
    Layer()->HideMrecOnly();
    // Both MRECs are hidden, including the bottom one that was never shown.
    EXPECT_EQ(ads->calls, (std::vector<std::string>{"show " + banner, "hide " + bottom, "hide " + top}));
    EXPECT_TRUE(Layer()->BannerBG->activeSelf());
    EXPECT_TRUE(Layer()->ShowedBanner);
}

TEST_F(AdsShowManagerTest, ReturningAfterTenMinutesAwayReloadsTheInterstitialAndTheRewardedAd) {
    // One second short of ten minutes must do nothing and exactly ten minutes must reload, so the
    // limit itself is included.
    for (double away : {599.0, 600.0}) {
        SCOPED_TRACE(away);
        // Cleared on each pass, so the counts below are the loads caused by this return only.
        ads->calls.clear();
        host.SetFocus(false);
        host.AdvanceClock(away);
        host.SetFocus(true);
        host.RunFrames(1);
        const bool reloads = away >= 600;
        EXPECT_EQ(ads->Count("load " + Pop()), reloads ? 1 : 0);
        EXPECT_EQ(ads->Count("load " + Rewarded()), reloads ? 1 : 0);
    }
}

}  // namespace
