/*
 * Checks what the analytics senders put on the recorded timeline: event names, parameter names,
 * their order and their values. A test calls a sender, then reads either the structured events of
 * one service through timeline->Of or the rendered text through Lines, where the leading letter
 * from A to D tells which service received the event. The AnalyticsSenders cases start with
 * analytics switched on and the timeline cleared by their fixture, so their expected lists begin
 * from nothing. The before-start-up cases hold just a host and a recorder and run the start-up
 * themselves, since what is dropped depends on that moment.
 */
#include <cmath>

#include "core/AppMetricaEventMgr.h"
#include "core/FaceBookEventMgr.h"
#include "core/FirebaseEventMgr.h"
#include "core/GAEvent.h"
#include "engine/core/MainThread.h"
#include "tests/unit/core/AnalyticsTestFixture.h"

namespace {

// Shared by the purchase tests of two services, so their amounts derive from the same 4.99 and can
// be compared: a tax of 1.497 on one side, 80 percent or 3.992 on the other.
StoreProduct Gems499() {
    return StoreProduct{"gems_500", 4.99, "EUR", "GPA.1234-5678"};
}

// No currency is set here, yet the senders are expected to report USD. The revenue must reach
// service A as the double 0.0125, because the tests compare it exactly and a detour through float
// would change its low bits.
AdImpressionData BannerImpression() {
    AdImpressionData impression;
    impression.networkName = "NetworkX";
    impression.adUnitIdentifier = "banner-unit-1";
    impression.adFormat = "BANNER";
    impression.revenue = 0.0125;
    return impression;
}

// Keeps the order of the parameters and leaves their values aside, so a test can settle names and
// order in one comparison before it reads values by position.
std::vector<std::string> Names(const AnalyticsParams& params) {
    std::vector<std::string> names;
    for (const auto& p : params)
        names.push_back(p.name);
    return names;
}

using AnalyticsSenders = AnalyticsTest;

// A fresh game whose analytics start-up has not switched analytics on yet.
class AnalyticsSendersBeforeStartUp : public ::testing::Test {
protected:
    GameHost host;
    RecordingAnalytics analytics;
};

}  // namespace

TEST_F(AnalyticsSenders, PurchaseCarriesItsFiveParametersInOrderWithThirtyPercentTax) {
    FirebaseEventMgr::Instance().PurchaseEvent(Gems499());
    auto events = analytics.timeline->Of("A");
    // An assertion that stops the test, because the next line indexes the first event and would
    // read past an empty list.
    ASSERT_EQ(events.size(), 1u);
    const auto& e = events[0];
    EXPECT_EQ(e.name, "purchase");
    // Also stops the test on a mismatch: the checks below address params[0] to params[4] by
    // position and mean nothing if a name is missing or moved.
    ASSERT_EQ(Names(e.params), (Lines{"currency", "price", "transaction_id", "tax", "items"}));
    EXPECT_EQ(e.params[0].value, AnalyticsValue(std::string("EUR")));
    // The price goes through a float, as the store's decimal does; the tax is float arithmetic.
    EXPECT_EQ(e.params[1].value, AnalyticsValue(static_cast<double>(4.99f)));
    EXPECT_EQ(e.params[2].value, AnalyticsValue(std::string("GPA.1234-5678")));
    // The product is formed in float and widened afterwards. Multiplying 4.99 by 0.3 in double
    // would leave different low bits and fail this exact comparison.
    EXPECT_EQ(e.params[3].value, AnalyticsValue(static_cast<double>(4.99f * 0.3f)));
    // The same tax as a readable number, 4.99 * 0.3 = 1.497, compared with float tolerance instead
    // of bit for bit.
    EXPECT_FLOAT_EQ(static_cast<float>(std::get<double>(e.params[3].value)), 1.497f);
    // The product id fills both item_id and item_name. The price must print as 4.99 here, although
    // the separate price parameter carries the widened float with its extra digits.
    EXPECT_EQ(e.params[4].value,
              AnalyticsValue(
                  std::string(R"([{"item_id":"gems_500","item_name":"gems_500","affiliation":"Google Store",)"
                              R"("price":4.99,"currency":"EUR","quantity":1}])")));
}

TEST_F(AnalyticsSenders, SocialPurchaseIsEightyPercentOfThePrice) {
    FaceBookEventMgr::Instance().LogOnPurchase(Gems499());
    auto events = analytics.timeline->Of("C");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].name, "purchase");
    // The amount stays a float on this service. The value is a variant, so a double holding the
    // same number would not compare equal.
    EXPECT_EQ(events[0].params, (AnalyticsParams{{"amount", 4.99f * 0.8f},
                                                 {"currency", std::string("EUR")},
                                                 {"ContentID", std::string("gems_500")}}));
    EXPECT_FLOAT_EQ(std::get<float>(events[0].params[0].value), 3.992f);
}

TEST_F(AnalyticsSenders, PaidImpressionIsLoggedTwiceWithTheSameSixParameters) {
    // The unit passed first differs from the one inside the impression; the expected ad_unit_name
    // shows that the impression's own identifier wins.
    FirebaseEventMgr::Instance().OnAdRevenuePaidEvent("ignored-unit", BannerImpression());
    AnalyticsParams expected{
        {"ad_platform", std::string(kAdMediationName)},
        {"ad_source", std::string("NetworkX")},
        {"ad_unit_name", std::string("banner-unit-1")},
        {"ad_format", std::string("BANNER")},
        {"value", 0.0125},
        {"currency", std::string("USD")},
    };
    auto events = analytics.timeline->Of("A");
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].name, "ad_impression");
    EXPECT_EQ(events[1].name, "ad_impression2");
    EXPECT_EQ(events[0].params, expected);
    EXPECT_EQ(events[1].params, expected);
}

TEST_F(AnalyticsSenders, ValueEventsUseTheServiceParameterNames) {
    FirebaseEventMgr::Instance().LogValue("ad_revenue_banner", 0.5);
    FirebaseEventMgr::Instance().LogPurchaseValue("iap_value", 4.99, "EUR");
    EXPECT_EQ(analytics.Lines(),
              (Lines{"A ad_revenue_banner value=0.5", "A iap_value price=4.99 currency=EUR"}));
}

TEST_F(AnalyticsSendersBeforeStartUp, PlainEventsAreDroppedUntilAnalyticsIsOnAndNeverReplayed) {
    // A precondition of the whole case: were the flag already on, the two early events would go
    // through and nothing about dropping would be shown.
    ASSERT_FALSE(AnalyticsManager::FirebaseInitialized());
    auto& fir = FirebaseEventMgr::Instance();
    fir.LogFirebaseAnalytics("fir_early");
    fir.LogFirebaseAnalytics("fir_early_total", "default", "001");
    // Purchases, paid impressions and values do not wait for the start-up.
    fir.PurchaseEvent(Gems499());
    fir.OnAdRevenuePaidEvent("unit", BannerImpression());
    fir.LogValue("v", 1.0);
    fir.LogPurchaseValue("p", 1.0, "EUR");
    // One purchase, two events for the single paid impression and two value events make 5; the two
    // plain calls add nothing.
    EXPECT_EQ(analytics.timeline->Of("A").size(), 5u);
    for (const auto& e : analytics.timeline->Of("A"))
        EXPECT_EQ(e.name.find("fir_early"), std::string::npos);

    // The scripted service is installed before Start, and its dependency check is answered by
    // hand, so the test chooses the moment analytics comes on.
    auto remote = std::make_shared<FakeRemoteConfigService>();
    RemoteConfigService::Install(remote);
    AnalyticsManager manager;
    manager.Start();
    ASSERT_TRUE(remote->CompleteDependencyCheck(DependencyStatus::Available));
    analytics.Clear();
    fir.LogFirebaseAnalytics("fir_late");
    EXPECT_EQ(analytics.Lines(), (Lines{"A fir_late"}));
}

TEST_F(AnalyticsSendersBeforeStartUp, AnUnavailableServiceKeepsDroppingPlainEvents) {
    auto remote = std::make_shared<FakeRemoteConfigService>();
    RemoteConfigService::Install(remote);
    AnalyticsManager manager;
    manager.Start();
    // The check does complete, but with a result other than Available. An answer alone must not
    // switch analytics on.
    ASSERT_TRUE(remote->CompleteDependencyCheck(DependencyStatus::UnavailableMissing));
    FirebaseEventMgr::Instance().LogFirebaseAnalytics("fir_login");
    EXPECT_TRUE(analytics.Lines().empty());
}

TEST_F(AnalyticsSenders, BufferedStaticSendsNeedTheComponent) {
    AppMetricaEventMgr::StaticLogEvent("am_a");
    AppMetricaEventMgr::StaticLogEvent("am_b", "default", "001");
    // Destroyed immediately and not at the end of a frame, because the next static call follows
    // without a frame in between and must already find no component.
    eng::DestroyImmediate(buffered->gameObject());
    AppMetricaEventMgr::StaticLogEvent("am_c");
    AppMetricaEventMgr::StaticLogEvent("am_d", "default", "002");
    AppMetricaEventMgr::SendEventBuff();  // has no guard
    EXPECT_EQ(analytics.Lines(), (Lines{"B am_a", "B am_b default=001", "B flush"}));
    // One error for each of the two guarded calls; the flush reaches the service without the
    // component and logs no error.
    EXPECT_EQ(LoggedErrors(), (Lines{"AppMetricaEventMgr not inited!", "AppMetricaEventMgr not inited!"}));

    // A component created later registers itself again.
    eng::GameObject::Create("AppMetrica")->AddComponent<AppMetricaEventMgr>();
    AppMetricaEventMgr::StaticLogEvent("am_e");
    EXPECT_EQ(analytics.Lines().back(), "B am_e");
}

TEST_F(AnalyticsSenders, SocialEventsAreDroppedUntilTheServiceHasStarted) {
    // The recorder's social service counts as running unless told otherwise, so the dropped case
    // has to switch it off first.
    analytics.social->SetInitialized(false);
    auto& fb = FaceBookEventMgr::Instance();
    fb.LogEvent("fb_finish");
    fb.LogEvent("fb_sum", 2.5f);
    fb.LogOnPurchase(Gems499());
    fb.LogAd(BannerImpression());
    EXPECT_TRUE(analytics.Lines().empty());

    analytics.social->SetInitialized(true);
    fb.LogEvent("fb_finish");
    fb.LogEvent("fb_sum", 2.5f);
    fb.LogAd(BannerImpression());
    // Three calls give four lines because LogAd sends two events with the same amount but
    // differently named format and currency parameters. Nothing sent while the service was off
    // turns up again.
    EXPECT_EQ(analytics.Lines(),
              (Lines{"C fb_finish", "C fb_sum value=2.5",
                     "C fb_mobile_content_view value=0.0125 ContentType=BANNER Currency=USD",
                     "C viewAds value=0.0125 adType=BANNER currency=USD"}));
}

TEST_F(AnalyticsSenders, AppLinkStartsTheSocialServiceOnItsFirstFrame) {
    analytics.social->SetInitialized(false);
    eng::GameObject::Create("FaceBook")->AddComponent<FaceBookAppLink>();
    EXPECT_TRUE(analytics.Lines().empty());  // nothing when created
    host.RunFrames(1);
    EXPECT_EQ(analytics.Lines(), (Lines{"C init"}));
    // Finishing the initialisation is what leads to the activation and the deferred link request.
    // The three frames after it show that neither is repeated frame after frame.
    analytics.social->CompleteInit();
    analytics.social->AnswerDeferredLink("carlot://promo");  // answer ignored
    host.RunFrames(3);
    EXPECT_EQ(analytics.Lines(), (Lines{"C init", "C activate", "C deferred link"}));
}

TEST_F(AnalyticsSenders, AppLinkOnlyActivatesWhenTheServiceAlreadyRuns) {
    eng::GameObject::Create("FaceBook")->AddComponent<FaceBookAppLink>();
    host.RunFrames(2);
    // With the service already running there is no init line and no deferred link request either,
    // even after a second frame.
    EXPECT_EQ(analytics.Lines(), (Lines{"C activate"}));
}

TEST_F(AnalyticsSenders, GameAnalyticsProgressionAndDesignEvents) {
    auto& ga = GAEvent::Instance();
    ga.GALogEvent(GAProgressionStatus::Complete, "level", "003", 2);
    ga.GALogEvent(GAProgressionStatus::Start, "level", "004");
    ga.GALogEvent("ga_open");
    ga.GALogEvent("ga_coins", 12.5f);
    ga.GALogEvent("ga_car", "model", "truck");
    // The status is rendered as its number, 2 for Complete and 1 for Start. The call without a
    // score leaves the score out altogether instead of reporting zero.
    EXPECT_EQ(analytics.Lines(), (Lines{"D progression status=2 p1=level p2=003 score=2",
                                        "D progression status=1 p1=level p2=004", "D ga_open",
                                        "D ga_coins value=12.5", "D ga_car model=truck"}));
}
