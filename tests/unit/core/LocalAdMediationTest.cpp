// The desktop ad service's units: loads, shows, countdowns, rewards and revenue, in the order the
// game's ad wrapper relies on.
#include <memory>
#include <string>
#include <vector>

#include "platform/LocalAdMediationService.h"
#include "tests/unit/core/StandInFixture.h"

namespace {

// Fixture around one initialised service. Watch turns a unit's callbacks into short strings in
// events, so a test can compare whole sequences, and time moves on only through RunSeconds and
// Frame. The helpers work on whatever service ads points to, which lets a test put another one in
// its place.
class LocalAdsTest : public StandInTest {
protected:
    void SetUp() override {
        StandInTest::SetUp();
        ads = std::make_shared<LocalAdMediationService>();
        ads->Initialize("key", [this] {
            Arrived();
            ++initialised;
        });
        // Initialisation answers later and not inside Initialize, so time has to pass before a
        // test can load an ad.
        RunSeconds(0.5);
    }

    // Records every callback of a unit as "<unit> <event>".
    void Watch(const std::string& unit) {
        AdUnitCallbacks c;
        // The lambda is copied into the callbacks and holds the fixture's pointer, so a
        // replacement service still reports into the same events list.
        auto note = [this](const std::string& id, const std::string& what) {
            Arrived();
            events.push_back(id + " " + what);
        };
        c.loaded = [note](const std::string& id) { note(id, "loaded"); };
        c.loadFailed = [note](const std::string& id, const AdError& e) {
            note(id, "load failed " + e.message);
        };
        c.displayed = [note](const std::string& id) { note(id, "displayed"); };
        c.displayFailed = [note](const std::string& id, const AdError& e) {
            note(id, "display failed " + e.message);
        };
        c.hidden = [note](const std::string& id) { note(id, "hidden"); };
        c.rewardReceived = [note](const std::string& id, const AdReward&) { note(id, "reward"); };
        // Keeps the full impression besides the event string, since the string carries just the
        // format, as in "rew revenue REWARDED".
        c.revenuePaid = [this, note](const std::string& id, const AdImpressionData& i) {
            impressions.push_back(i);
            note(id, "revenue " + i.adFormat);
        };
        ads->SetCallbacks(unit, c);
    }
    // Leaves the unit ready and events empty, so that a test's expected list starts at the show. A
    // failed ASSERT_TRUE returns from this helper alone; the calling test goes on with events
    // uncleared.
    void LoadAndWait(AdFormat format, const std::string& unit) {
        Watch(unit);
        ads->Load(format, unit);
        RunSeconds(LocalAdMediationService::kLoadSeconds + 0.1);
        ASSERT_TRUE(ads->IsReady(unit));
        events.clear();
    }

    std::shared_ptr<LocalAdMediationService> ads;
    std::vector<std::string> events;
    std::vector<AdImpressionData> impressions;
    int initialised = 0;
};

TEST_F(LocalAdsTest, RewardedAdLoadsShowsPaysAfterItsCountdownAndWaitsForTheClose) {
    EXPECT_EQ(initialised, 1);
    EXPECT_TRUE(ads->IsInitialized());
    Watch("rew");
    ads->Load(AdFormat::Rewarded, "rew");
    // Stops 0.2 s before the load is due; the 0.3 s that follow end 0.1 s after it. The two checks
    // thus hold the load time to a narrow window.
    RunSeconds(LocalAdMediationService::kLoadSeconds - 0.2);
    EXPECT_FALSE(ads->IsReady("rew"));
    RunSeconds(0.3);
    EXPECT_TRUE(ads->IsReady("rew"));
    EXPECT_EQ(events, std::vector<std::string>{"rew loaded"});

    // Stands for a player at the screen: the ad then stays until CloseShownAd instead of closing
    // by itself.
    ads->SetInteractive(true);
    ads->Show("rew");
    // Events holds just the earlier "rew loaded" here. Callbacks of a show come on a later frame,
    // so the caller finishes its own work before it hears of the result.
    EXPECT_EQ(events.size(), 1u) << "nothing is reported inside the show";
    EXPECT_FALSE(ads->IsReady("rew")) << "a shown ad is used up";
    // Ends 0.3 s before the reward is due, and the next wait of 0.4 s ends 0.1 s after it. Revenue
    // is reported with the display and does not wait for the countdown.
    RunSeconds(LocalAdMediationService::kRewardedCountdownSeconds - 0.3);
    EXPECT_EQ(events, (std::vector<std::string>{"rew loaded", "rew displayed", "rew revenue REWARDED"}));
    ASSERT_TRUE(ads->Shown());
    EXPECT_GT(ads->Shown()->countdownLeft, 0);

    RunSeconds(0.4);
    EXPECT_EQ(events.back(), "rew reward")
        << "the reward comes at the end of the countdown, before the close";
    RunSeconds(10);
    ASSERT_TRUE(ads->Shown()) << "with a player a shown ad waits for its close button";
    EXPECT_EQ(ads->Shown()->countdownLeft, 0);
    ads->CloseShownAd();
    // The close is reported on the next frame, like the other events of a show.
    Frame();
    EXPECT_EQ(events, (std::vector<std::string>{"rew loaded", "rew displayed", "rew revenue REWARDED",
                                                "rew reward", "rew hidden"}));
    ASSERT_EQ(impressions.size(), 1u);
    EXPECT_EQ(impressions[0].adUnitIdentifier, "rew");
    EXPECT_DOUBLE_EQ(impressions[0].revenue, LocalAdMediationService::RevenueOf(AdFormat::Rewarded));
    EXPECT_FALSE(ads->Shown());
}

// Revenue is still paid, because it belongs to the display; what the early close costs is the
// reward. The wait after the close lasts a full countdown, so a reward that was merely late would
// be caught.
TEST_F(LocalAdsTest, RewardedAdClosedBeforeItsCountdownPaysNothing) {
    LoadAndWait(AdFormat::Rewarded, "rew");
    ads->SetInteractive(true);
    ads->Show("rew");
    RunSeconds(2);
    ads->CloseShownAd();
    RunSeconds(LocalAdMediationService::kRewardedCountdownSeconds);
    EXPECT_EQ(events, (std::vector<std::string>{"rew displayed", "rew revenue REWARDED", "rew hidden"}));
}

TEST_F(LocalAdsTest, WithoutAPlayerAShownAdClosesItselfAfterItsCountdown) {
    struct Case {
        AdFormat format;
        double closesAfter;
        std::vector<std::string> order;
    };
    const std::vector<Case> cases = {
        {AdFormat::Interstitial,
         LocalAdMediationService::kHeadlessShowSeconds,
         {"u displayed", "u revenue INTER", "u hidden"}},
        {AdFormat::AppOpen,
         LocalAdMediationService::kHeadlessShowSeconds,
         {"u displayed", "u revenue APPOPEN", "u hidden"}},
        {AdFormat::Rewarded,
         LocalAdMediationService::kRewardedCountdownSeconds,
         {"u displayed", "u revenue REWARDED", "u reward", "u hidden"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(AdFormatName(c.format)));
        // A new service for each format lets the same unit name "u" start without an ad or
        // callbacks from the case before. LoadAndWait registers the callbacks again.
        ads = std::make_shared<LocalAdMediationService>();
        // The finished callback is optional; a null one must be accepted.
        ads->Initialize("key", nullptr);
        RunSeconds(0.5);
        LoadAndWait(c.format, "u");
        ads->Show("u");
        // The ad must still be up 0.2 s before its closing time and gone 0.1 s after it. For a
        // rewarded ad the countdown is also the closing time, so the reward has to be reported
        // first.
        RunSeconds(c.closesAfter - 0.2);
        EXPECT_TRUE(ads->Shown());
        RunSeconds(0.3);
        EXPECT_FALSE(ads->Shown());
        EXPECT_EQ(events, c.order);
    }
}

TEST_F(LocalAdsTest, FailuresAreReportedAndTheUnitCanLoadAgain) {
    auto fresh = std::make_shared<LocalAdMediationService>();
    // Puts an uninitialised service in ads, because Watch reports on ads. The second swap brings
    // back the initialised one from SetUp.
    std::swap(ads, fresh);
    Watch("inter");
    ads->Load(AdFormat::Interstitial, "inter");
    // One frame is enough here: this refusal does not wait for the load time.
    Frame();
    EXPECT_EQ(events, std::vector<std::string>{"inter load failed the ad service is not initialised"});
    std::swap(ads, fresh);
    events.clear();

    Watch("inter");
    // Makes one load fail with "no fill". The show after it finds no ad, and the next load of the
    // same unit succeeds, which gives the three events expected below.
    ads->FailNextLoads(1);
    ads->Load(AdFormat::Interstitial, "inter");
    RunSeconds(LocalAdMediationService::kLoadSeconds + 0.1);
    ads->Show("inter");
    Frame();
    ads->Load(AdFormat::Interstitial, "inter");
    RunSeconds(LocalAdMediationService::kLoadSeconds + 0.1);
    EXPECT_EQ(events, (std::vector<std::string>{"inter load failed no fill",
                                                "inter display failed no ad is loaded", "inter loaded"}));

    // "inter" is still loaded from the step before, so two ads are ready now. LoadAndWait has
    // cleared the events by then.
    LoadAndWait(AdFormat::Rewarded, "rew");
    ads->Show("inter");
    // Refused while "inter" is on the screen. The refusal must not use up the ad, unlike a show
    // that succeeds.
    ads->Show("rew");
    Frame();
    EXPECT_EQ(events, (std::vector<std::string>{"inter displayed", "inter revenue INTER",
                                                "rew display failed another ad is on the screen"}));
    EXPECT_TRUE(ads->IsReady("rew")) << "a refused show keeps the ad";
}

TEST_F(LocalAdsTest, ViewUnitsShowInTheirPlaceAndPayOncePerAd) {
    Watch("banner");
    // Creating the view also starts its load, so no Load call is needed for "banner loaded" to
    // arrive.
    ads->CreateView(AdFormat::Banner, "banner", AdViewPosition::BottomCenter);
    ads->SetViewBackgroundColor("banner", eng::Color::black());
    // This early show is remembered: the banner appears once its ad has loaded, without a second
    // call.
    ads->Show("banner");
    EXPECT_TRUE(ads->ShownViews().empty()) << "nothing shows before the ad has loaded";
    RunSeconds(LocalAdMediationService::kLoadSeconds + 0.1);
    auto views = ads->ShownViews();
    ASSERT_EQ(views.size(), 1u);
    EXPECT_EQ(views[0].position, AdViewPosition::BottomCenter);
    EXPECT_EQ(views[0].background, eng::Color::black());
    ads->Hide("banner");
    EXPECT_TRUE(ads->ShownViews().empty());
    // Hiding and showing again brings back the same ad, so the revenue event must not come twice.
    ads->Show("banner");
    Frame();
    EXPECT_EQ(events, (std::vector<std::string>{"banner loaded", "banner revenue BANNER"}));
    EXPECT_FALSE(ads->Shown()) << "a view is not a full-screen ad";
}

TEST_F(LocalAdsTest, AServiceKeptAcrossANewGameStillAnswers) {
    Watch("inter");
    // The service was initialised before this reset and lives on through the fixture's pointer.
    // Its load has to be timed by the player that exists now, or "loaded" would not arrive.
    eng::Player::Reset();
    ads->Load(AdFormat::Interstitial, "inter");
    RunSeconds(LocalAdMediationService::kLoadSeconds + 0.1);
    EXPECT_EQ(events, std::vector<std::string>{"inter loaded"});
}

}  // namespace
