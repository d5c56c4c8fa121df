// The ad wrapper over the service: its start and set-up, the back-off of failed loads, revenue
// reports, the app-open ad, the banner's colour, the notice panel, and what bad settings or a
// dead service do.
#include <algorithm>
#include <string>
#include <vector>

#include "core/AnalyticsManager.h"
#include "core/PlayerPrefsManager.h"
#include "core/UIManager.h"
#include "engine/core/Clock.h"
#include "monetisation/AdBgMgr.h"
#include "monetisation/AppOpenManager.h"
#include "monetisation/UIAdsShowTip.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RecordingAnalytics.h"
#include "tests/unit/monetisation/AdTestFixture.h"

namespace {

using AdMediationMgrTest = AdLayerTest;

// Looks for a whole line, not a part of one, so the order and spelling of every parameter in the
// expected text count.
bool Has(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// The fixture has already launched the scene and reported the service's start, so the first checks
// read what that start alone produced.
TEST_F(AdMediationMgrTest, StartsWithThePrivacyAnswersAndSetsEveryUnitUpOnce) {
    EXPECT_TRUE(ads->consent);
    EXPECT_FALSE(ads->ageRestricted);
    EXPECT_FALSE(ads->doNotSell);
    EXPECT_EQ(ads->serviceKey, Mediation().AppKey);
    EXPECT_FALSE(Mediation().AppKey.empty()) << "the key comes from the build's settings";
    EXPECT_TRUE(Mediation().SdkInited);
    EXPECT_EQ(ads->Count("load " + Rewarded()), 1);
    EXPECT_EQ(ads->Count("create " + Mediation().BannerAdUnitId), 1);
    EXPECT_EQ(ads->Position(Mediation().MRecAdUnitId_Top), AdViewPosition::TopCenter);
    EXPECT_EQ(ads->Position(Mediation().MRecAdUnitId), AdViewPosition::BottomCenter);
    EXPECT_EQ(ads->Count("load " + Mediation().AppOpenAdUnitId), 1);
    EXPECT_EQ(ads->Count("load " + Pop()), 0) << "the first interstitial load waits a second";
    RunSeconds(1.1f);
    EXPECT_EQ(ads->Count("load " + Pop()), 1);

    // A new ad layer starts the service again, and the service reports its start again: nothing
    // is set up or loaded twice.
    Mediation().Init();
    ads->ReportInitialised();
    // The second start does reach the service, but the counts below must stay at one: creating
    // units and the first loads belong to the first start only.
    EXPECT_EQ(ads->Count("init"), 2);
    EXPECT_EQ(ads->Count("create " + Mediation().BannerAdUnitId), 1);
    EXPECT_EQ(ads->Count("load " + Rewarded()), 1);
}

// The wait doubles with each failure in a row and stops growing at 64 seconds, so the seventh
// failure waits as long as the sixth.
TEST_F(AdMediationMgrTest, FailedLoadsAreTriedAgainAfterTwoFourEightUpToSixtyFourSeconds) {
    LogCapture log;
    const std::string unit = Rewarded();
    int loads = ads->Count("load " + unit);
    for (float delay : {2.0f, 4.0f, 8.0f, 16.0f, 32.0f, 64.0f, 64.0f}) {
        SCOPED_TRACE(delay);
        ads->FailLoad(unit);
        EXPECT_EQ(Mediation().RetryDelay(unit), delay);
        Mediation().LoadRewardedAd();  // a request while the retry waits does not cut it short
        // Stops 0.2 s before the retry is due and then goes 0.1 s past it. For the first delay
        // that means no load at 1.8 s and exactly one more at 2.1 s.
        RunSeconds(delay - 0.2f);
        EXPECT_EQ(ads->Count("load " + unit), loads);
        RunSeconds(0.3f);
        EXPECT_EQ(ads->Count("load " + unit), ++loads);
    }
    ads->FillLoad(unit);
    // This failure comes after a success, so it opens a second run of failures: its delay is 2
    // seconds again, not 64, and it earns a warning of its own.
    ads->FailLoad(unit);
    EXPECT_EQ(Mediation().RetryDelay(unit), 2.0f) << "a successful load starts the back-off again";
    size_t warnings = 0;
    for (const auto& line : log.Lines(eng::LogLevel::Warning))
        warnings += line.text.find(unit) != std::string::npos;
    // Eight failures in all give two lines, one for the seven in the loop and one for the failure
    // after the fill.
    EXPECT_EQ(warnings, 2u) << "one line for each run of failures";
}

TEST_F(AdMediationMgrTest, ImpressionsAreReportedWithTheirRevenueToEachService) {
    RecordingAnalytics analytics;
    // Analytics has to be initialised before the impression is sent; the Clear below then drops
    // whatever the start-up itself recorded.
    ASSERT_TRUE(remote->CompleteDependencyCheck(DependencyStatus::Available));
    host.RunFrames(2);
    ASSERT_TRUE(AnalyticsManager::FirebaseInitialized());
    analytics.Clear();

    AdImpressionData paid;
    paid.networkName = "NetA";
    paid.adUnitIdentifier = Pop();
    paid.adFormat = "INTER";
    paid.revenue = 0.5;
    paid.revenuePrecision = "exact";
    paid.dspName = "DspB";
    paid.waterfall = AdWaterfallInfo{"Main", "TestW"};
    ads->Revenue(Pop(), paid);
    // Held by reference, so after each Clear further down the same name reads the newly recorded
    // lines.
    const auto& lines = analytics.Lines();
    EXPECT_TRUE(Has(lines, "B ad_revenue revenue=0.5 currency=USD adType=Interstitial adNetwork=NetA adUnitId=" +
                               Pop() + " adUnitName=" + Pop() + " adPlacementId= adPlacementName=INTER precision=exact"))
        << ::testing::PrintToString(lines);
    for (const char* line : {"A fb_ads_revenue_network default=NetA", "A fb_ads_revenue_dspName default=DspB",
                             "A fb_ads_revenue_waterfall default=Main", "A fb_ads_revenue_waterfall_test default=TestW",
                             "A fb_ads_popR value=0.5", "A fb_ads_popR_in24 value=0.5"})
        EXPECT_TRUE(Has(lines, line)) << line;

    analytics.Clear();
    PlayerPrefsManager::Instance().SetLoginDays24Hours(1);
    // With no waterfall the report must leave out its lines altogether, not send them with empty
    // values.
    paid.waterfall.reset();
    paid.adUnitIdentifier = Mediation().MRecAdUnitId;
    ads->Revenue(Mediation().MRecAdUnitId, paid);
    EXPECT_TRUE(Has(lines, "A fb_ads_revenue_network default=NetA"));
    EXPECT_TRUE(Has(lines, "A fb_ads_revenue_dspName default=DspB"));
    for (const auto& line : lines) {
        EXPECT_EQ(line.find("waterfall"), std::string::npos) << line;
        // A match at position 0 means the line starts with this prefix; other lines are not held
        // to the rule about values.
        if (line.rfind("A fb_ads_", 0) == 0) {
            EXPECT_EQ(line.find("value="), std::string::npos) << "an MREC sends no value event: " << line;
        }
    }

    analytics.Clear();
    ads->Clicked(Mediation().BannerAdUnitId);
    EXPECT_TRUE(Has(lines, "B am_ads_ban_click"));
    EXPECT_TRUE(Has(lines, "A fir_ads_ban_click"));
}

// Six is included and nineteen is not, so the cases sit on both sides of each edge.
TEST_F(AdMediationMgrTest, TheBannerBackgroundIsLightFromSixToNineteen) {
    for (auto [hour, day] : {std::pair{5, false}, {6, true}, {18, true}, {19, false}})
        EXPECT_EQ(AdBgMgr::IsDaytime(hour), day) << hour;
    EXPECT_EQ(ads->Background(Mediation().BannerAdUnitId).r, 1.0f) << "set up at ten in the morning";
}

TEST_F(AdMediationMgrTest, TheAppOpenAdComesBackAfterFiveMinutesInTheBackground) {
    const std::string unit = AppOpenManager::Instance().AppOpenAdUnitId();
    // One stay in the background: the clock moves while the game is paused, and one frame after
    // the return lets the ad layer act on it. The recorded calls are cleared first, so each check
    // sees only what this return caused.
    auto away = [&](double seconds) {
        ads->calls.clear();
        host.SetPaused(true);
        host.AdvanceClock(seconds);
        host.SetPaused(false);
        host.RunFrames(1);
    };
    const int requests = GameLogEventMgr::Instance().OpenAdsRequestCount();
    away(299.9);
    EXPECT_TRUE(ads->calls.empty());
    away(300);
    // The request is counted even though no ad is loaded yet and nothing can be shown.
    EXPECT_EQ(GameLogEventMgr::Instance().OpenAdsRequestCount(), requests + 1);
    EXPECT_EQ(ads->calls, std::vector<std::string>{"load " + unit}) << "none loaded: it loads one";
    ads->FillLoad(unit);
    away(300);
    // The ad filled after the previous return is shown on this one, with no further load in
    // between.
    EXPECT_EQ(ads->calls, std::vector<std::string>{"show " + unit});

    PlayerPrefsManager::Instance().SetAdsFree(1);
    // Loaded again before the ads-free return, so that a missing ad cannot be what keeps the show
    // away.
    ads->FillLoad(unit);
    away(400);
    EXPECT_TRUE(ads->calls.empty());
    // Ads-free is taken back so that the remote switch alone is left to stop the ad.
    PlayerPrefsManager::Instance().SetAdsFree(0);
    Remote("cfg_ads_open_enable", "0");
    away(400);
    EXPECT_TRUE(ads->calls.empty());
}

TEST_F(AdMediationMgrTest, TheNoticeShowsTheInterstitialAfterOneSecondOrLoadsOneWhenItWasUsedMeanwhile) {
    RunSeconds(1.1f);  // past the first interstitial load after the start
    for (bool usedMeanwhile : {false, true}) {
        SCOPED_TRACE(usedMeanwhile);
        ads->FillLoad(Pop());
        // Puts the clock past the interval, so that the time since the last interstitial does not
        // keep the notice from opening.
        Layer()->SetPopAdWaitedTime(100);
        Layer()->ShowPopAdWithLoad();
        ASSERT_TRUE(UIManager::IsUIActiveByTag("UIAdsShowTip"));
        // Uses up the loaded ad while the notice is on screen, so when its second is over there is
        // nothing left to show and it has to ask for a load.
        if (usedMeanwhile) ads->Show(Pop());
        ads->calls.clear();
        // 0.9 s and then 0.2 s bracket the one-second mark: no call before it, then exactly one
        // call and the notice gone.
        RunSeconds(0.9f);
        EXPECT_TRUE(ads->calls.empty());
        RunSeconds(0.2f);
        EXPECT_EQ(ads->calls, std::vector<std::string>{(usedMeanwhile ? "load " : "show ") + Pop()});
        EXPECT_FALSE(UIManager::IsUIActiveByTag("UIAdsShowTip"));
    }
}

// The override keeps SetUp from reporting the service's start; the scene, the ad layer and the
// open gates are the same as in the other tests.
class DeadAdService : public AdLayerTest {
protected:
    bool ServiceStarts() const override { return false; }
};

TEST_F(DeadAdService, ANeverStartingServiceLoadsNothingAndSaysSoOnce) {
    LogCapture log;
    Layer()->SetPopAdWaitedTime(100);
    // Five rounds of both ad kinds, 4 seconds apart, give a delayed load or a repeated warning 20
    // seconds in which to turn up.
    for (int i = 0; i < 5; ++i) {
        Layer()->ShowInterstitial();
        // The reward callback fails the test if it ever runs, since no ad was watched.
        Layer()->ShowReward({}, {}, [] { FAIL() << "nothing may pay"; });
        RunSeconds(4);
    }
    EXPECT_EQ(ads->calls, std::vector<std::string>{"init"});
    size_t said = 0;
    for (const auto& line : log.Lines(eng::LogLevel::Warning))
        said += line.text.find("ad service has not started") != std::string::npos;
    // Ten requests are turned down, but only one line is written about it.
    EXPECT_EQ(said, 1u);
}

}  // namespace
