/*
 * Checks the start-up chain of AnalyticsManager against a fake service whose dependency check,
 * fetch and activation finish when the test says so, which lets a test look at the state between
 * steps. Start asks for the check; an available service then gets the defaults, a fetch and
 * analytics. The fetch result waits for MainThread::Drain, and a successful one leads to
 * activation. The award setting shows which values are in force: 500 with nothing registered, 700
 * from the defaults, 900 from the remote side.
 */
#include "core/AnalyticsManager.h"

#include <memory>

#include "core/RemoteConfigMgr.h"
#include "tests/support/FakeRemoteConfigService.h"
#include "tests/unit/core/CoreTestFixture.h"

using eng::LogLevel;

namespace {

class AnalyticsManagerTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        RemoteConfigService::Install(fake);
    }

    // Starts the service and lets it report itself available.
    void StartAvailable() {
        // Start comes first because it is what puts the dependency check in place for the fake to
        // complete. The assertion leaves this helper, not the test that called it.
        manager->Start();
        ASSERT_TRUE(fake->CompleteDependencyCheck(DependencyStatus::Available));
    }

    // Members are built before SetUp runs, so the manager exists before the fake is installed;
    // what matters is that the installation comes before Start.
    std::shared_ptr<FakeRemoteConfigService> fake = std::make_shared<FakeRemoteConfigService>();
    std::unique_ptr<AnalyticsManager> manager = std::make_unique<AnalyticsManager>();
    LogCapture log;
};

}  // namespace

TEST_F(AnalyticsManagerTest, NothingHappensBeforeTheServiceReportsItselfAvailable) {
    manager->Start();
    EXPECT_TRUE(fake->HasPendingDependencyCheck());
    EXPECT_TRUE(fake->RegisteredDefaults().empty());
    EXPECT_EQ(fake->FetchCount(), 0);
    EXPECT_FALSE(AnalyticsManager::FirebaseInitialized());
    EXPECT_FALSE(AnalyticsManager::FirebaseRetchToTheEnd());
    // The value in code, used while no default is registered; it differs from the registered 700,
    // so the two cannot be confused.
    EXPECT_EQ(RemoteConfigMgr::Instance().FinishRewardConfig(), 500);
}

TEST_F(AnalyticsManagerTest, AvailableServiceGetsEveryDefaultAsTextThenAFetchThenAnalytics) {
    StartAvailable();
    EXPECT_EQ(manager->dependencyStatus(), DependencyStatus::Available);

    auto defaults = fake->RegisteredDefaults();
    // Asserted rather than expected, because front() and back() below need a list that is not
    // empty.
    ASSERT_EQ(defaults.size(), 83u);
    EXPECT_EQ(defaults.front().first, "cfg_ads_banner_enable");
    EXPECT_EQ(defaults.back().first, "cfg_offline_timeBasic_mn");
    std::map<std::string, std::string> asText(defaults.begin(), defaults.end());
    EXPECT_EQ(asText.size(), 83u);  // no key twice
    EXPECT_EQ(asText["cfg_award_finish"], "700");
    EXPECT_EQ(asText["cfg_buff_boostTime"], "2");
    // Compared as text, so a number formatted as 0.050000 would fail here.
    EXPECT_EQ(asText["cfg_buff_moveSpeed"], "0.05");
    EXPECT_EQ(asText["cfg_banner_enable_mn"], "0.1");
    EXPECT_EQ(asText["ads_popTime_inLevel_s"], "60");
    EXPECT_EQ(asText["cfg_autoMergeV3_freeCD"], "180");
    EXPECT_EQ(asText["cfg_directionalLight"], "ad7d4c");

    EXPECT_EQ(fake->FetchCount(), 1);
    // An expiration of zero asks for fresh values instead of ones cached by an earlier fetch.
    EXPECT_EQ(fake->LastCacheExpiration(), 0.0);
    EXPECT_TRUE(Logged(log, "FetchData........"));
    EXPECT_TRUE(fake->AnalyticsCollectionEnabled());
    EXPECT_TRUE(AnalyticsManager::FirebaseInitialized());
    EXPECT_EQ(fake->LoginEvents(), 1);
    EXPECT_FALSE(AnalyticsManager::FirebaseRetchToTheEnd());

    // Registered defaults count at once, before any fetch.
    EXPECT_EQ(RemoteConfigMgr::Instance().FinishRewardConfig(), 700);
}

TEST_F(AnalyticsManagerTest, SuccessfulFetchIsActivatedOnTheMainThread) {
    StartAvailable();
    // Differs from the registered 700, so the reads below tell whether the fetched value has taken
    // effect.
    fake->SetRemoteValue("cfg_award_finish", "900");
    ASSERT_TRUE(fake->CompleteFetch(FetchOutcome::Completed));
    EXPECT_FALSE(AnalyticsManager::FirebaseRetchToTheEnd());  // waits for the next frame
    EXPECT_EQ(fake->ActivateRequests(), 0);

    // Runs the queued fetch result, as the next frame would; until then neither the flag nor the
    // activation request may appear.
    eng::MainThread::Drain();
    EXPECT_TRUE(Logged(log, "RetchCompleted"));
    EXPECT_TRUE(AnalyticsManager::FirebaseRetchToTheEnd());
    EXPECT_EQ(fake->ActivateRequests(), 1);
    EXPECT_EQ(RemoteConfigMgr::Instance().FinishRewardConfig(), 700);  // activation still running
    fake->CompleteActivation();
    EXPECT_EQ(RemoteConfigMgr::Instance().FinishRewardConfig(), 900);
}

TEST_F(AnalyticsManagerTest, FailedOrCancelledFetchEndsWithoutActivation) {
    struct Case {
        FetchOutcome outcome;
        const char* line;
    } cases[] = {{FetchOutcome::Faulted, "RetchFailed"}, {FetchOutcome::Cancelled, "RetchCanceled"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // The flags stay up after the first case, so the second needs a reset, and a new fake
        // brings its request counts back to zero. The log is carried over, which is harmless
        // because the two cases look for different lines.
        eng::Singletons::ResetAll();
        fake = std::make_shared<FakeRemoteConfigService>();
        RemoteConfigService::Install(fake);
        manager = std::make_unique<AnalyticsManager>();
        StartAvailable();
        fake->SetRemoteValue("cfg_award_finish", "900");
        ASSERT_TRUE(fake->CompleteFetch(c.outcome));
        eng::MainThread::Drain();
        EXPECT_TRUE(Logged(log, c.line));
        // The flag means that the fetch has ended, not that it succeeded, so it goes up here too.
        EXPECT_TRUE(AnalyticsManager::FirebaseRetchToTheEnd());
        EXPECT_EQ(fake->ActivateRequests(), 0);
        EXPECT_EQ(RemoteConfigMgr::Instance().FinishRewardConfig(), 700);  // registered defaults stay
    }
}

TEST_F(AnalyticsManagerTest, UnavailableServiceIsLoggedOnceAndLeavesEverythingOff) {
    manager->Start();
    ASSERT_TRUE(fake->CompleteDependencyCheck(DependencyStatus::UnavailableUpdateRequired));
    EXPECT_EQ(manager->dependencyStatus(), DependencyStatus::UnavailableUpdateRequired);
    auto errors = LoggedTexts(log, LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("UnavailableUpdateRequired"), std::string::npos);
    EXPECT_TRUE(fake->RegisteredDefaults().empty());
    EXPECT_EQ(fake->FetchCount(), 0);
    EXPECT_FALSE(fake->AnalyticsCollectionEnabled());
    EXPECT_EQ(fake->LoginEvents(), 0);
    // Drained before the flags are read, so that work queued for the main thread would show up as
    // well.
    eng::MainThread::Drain();
    EXPECT_FALSE(AnalyticsManager::FirebaseInitialized());
    EXPECT_FALSE(AnalyticsManager::FirebaseRetchToTheEnd());
    EXPECT_EQ(RemoteConfigMgr::Instance().cfg_monster_endDays(), 14);
}

TEST_F(AnalyticsManagerTest, CompletionsAfterTheManagerIsGoneDoNothing) {
    manager->Start();
    // The check is still pending here. The fake keeps the callback and reports it as completed,
    // but the callback must not touch the destroyed manager.
    manager.reset();
    EXPECT_TRUE(fake->CompleteDependencyCheck(DependencyStatus::Available));
    EXPECT_TRUE(fake->RegisteredDefaults().empty());

    manager = std::make_unique<AnalyticsManager>();
    StartAvailable();
    // The same for the later step: the manager goes while its fetch is running, and the drain
    // shows that no activation was queued.
    manager.reset();
    EXPECT_TRUE(fake->CompleteFetch(FetchOutcome::Completed));
    eng::MainThread::Drain();
    EXPECT_EQ(fake->ActivateRequests(), 0);
}

TEST_F(AnalyticsManagerTest, ANewGameStartsWithBothFlagsDown) {
    StartAvailable();
    fake->CompleteFetch(FetchOutcome::Completed);
    eng::MainThread::Drain();
    // Both flags must be seen up first, or the checks after the reset would pass without proving
    // anything. They are read through the class, so a new game depends on ResetAll to lower them.
    ASSERT_TRUE(AnalyticsManager::FirebaseInitialized());
    ASSERT_TRUE(AnalyticsManager::FirebaseRetchToTheEnd());
    eng::Singletons::ResetAll();
    EXPECT_FALSE(AnalyticsManager::FirebaseInitialized());
    EXPECT_FALSE(AnalyticsManager::FirebaseRetchToTheEnd());
}
