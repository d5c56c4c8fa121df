// The whole start-up against the desktop service: remote_config.json, the service's own thread,
// the main-thread queue and the settings the game then reads.
#include <fstream>
#include <future>
#include <memory>
#include <thread>

#include "core/AnalyticsManager.h"
#include "core/RemoteConfigMgr.h"
#include "platform/LocalRemoteConfigService.h"
#include "tests/support/TempDir.h"
#include "tests/unit/core/CoreTestFixture.h"

using eng::LogLevel;

namespace {

// Three parts work together here: the service reads the file on its own thread, AnalyticsManager
// drives the start-up, and RemoteConfigMgr gives the settings the checks read. A test writes the
// file first, then calls RunStartUp.
class LocalRemoteConfigTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        file = (dir / "remote_config.json").string();
        // Only the path is set; no file exists until WriteFile, so a test that skips it runs with
        // a missing file.
        service->SetSourceFile(file);
        RemoteConfigService::Install(service);
    }
    void TearDown() override {
        // The manager uses the service, so it goes first, and both go before the base fixture is
        // taken down.
        manager.reset();
        service.reset();
        CoreTest::TearDown();
    }

    // Binary mode keeps the bytes as given, and the stream closes within the statement, so the
    // service's thread finds the whole text.
    void WriteFile(const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

    // Start-up as the game runs it: the service thread works, the frame drains the main-thread
    // queue, the activation runs on the service thread again.
    void RunStartUp() {
        manager->Start();
        // The first wait lets the service's thread queue its completion. Without it Drain could
        // find an empty queue, and the activation would never be started.
        service->WaitIdle();
        eng::MainThread::Drain();
        service->WaitIdle();
    }

    static const RemoteConfigMgr& Mgr() { return RemoteConfigMgr::Instance(); }

    TempDir dir;
    std::string file;
    std::shared_ptr<LocalRemoteConfigService> service = std::make_shared<LocalRemoteConfigService>();
    std::unique_ptr<AnalyticsManager> manager = std::make_unique<AnalyticsManager>();
    // Being a member, it captures from before SetUp, so the log counts cover the whole start-up.
    LogCapture log;
};

}  // namespace

TEST_F(LocalRemoteConfigTest, ValuesOfTheFileCountAfterTheFirstFetch) {
    WriteFile(R"({
        "cfg_award_finish": 900,
        "cfg_buff_addFuel": 20.0,
        "cfg_energy_recoverTime": "3",
        "cfg_banner_enable_mn": "1.0",
        "cfg_directionalLight": "ff0000",
        "not_a_setting_of_the_game": 5
    })");
    RunStartUp();
    EXPECT_TRUE(AnalyticsManager::FirebaseInitialized());
    EXPECT_TRUE(AnalyticsManager::FirebaseRetchToTheEnd());
    EXPECT_TRUE(service->AnalyticsCollectionEnabled());
    EXPECT_EQ(service->LoginEventCount(), 1);
    EXPECT_TRUE(Logged(log, "RetchCompleted"));

    EXPECT_EQ(Mgr().FinishRewardConfig(), 900);
    // The setting is a percentage: 20 in the file gives 20 / 100 = 0.2.
    EXPECT_FLOAT_EQ(Mgr().OilBuff(), 0.2f);  // a whole number written as 20.0 counts as 20
    // Text that holds a whole number counts as that number: "3" is read as 3 and returned as 3 *
    // 60 = 180.
    EXPECT_EQ(Mgr().Cfg_Energy_RecoverTime(), 180);
    EXPECT_FLOAT_EQ(Mgr().cfg_banner_enable_mn(), 0.5f);  // the text "1.0" is not whole
    EXPECT_EQ(Mgr().LightColorStr(), "ff0000");
    EXPECT_EQ(Mgr().PopAdSpace(), 25);  // not in the file: the registered default
    // Neither the unknown key nor the text "1.0" is worth a warning.
    EXPECT_EQ(log.Lines(LogLevel::Warning).size(), 0u);
}

TEST_F(LocalRemoteConfigTest, MalformedFileGivesEveryFallbackAndOneLogLine) {
    const char* files[] = {
        R"({"cfg_award_finish": 900,)",  // cut short
        R"([1, 2, 3])",                  // not an object
        "\xff\xfe garbage",
    };
    for (const char* text : files) {
        SCOPED_TRACE(text);
        // Each round is a new game: the singletons are reset before the new service and manager
        // are made, so no setting survives from the round before.
        eng::Singletons::ResetAll();
        service = std::make_shared<LocalRemoteConfigService>();
        service->SetSourceFile(file);
        RemoteConfigService::Install(service);
        manager = std::make_unique<AnalyticsManager>();
        // One capture per round, so the single warning belongs to this text alone.
        LogCapture capture;
        WriteFile(text);
        RunStartUp();
        auto warnings = LoggedTexts(capture, LogLevel::Warning);
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find("remote_config.json"), std::string::npos);
        EXPECT_EQ(capture.Lines(LogLevel::Error).size(), 0u);
        // A malformed file also shuts out the registered defaults: 500 here against 700 with no
        // file at all, and 35 against 25 on the next line.
        EXPECT_EQ(Mgr().FinishRewardConfig(), 500);
        EXPECT_EQ(Mgr().PopAdSpace(), 35);
        EXPECT_EQ(Mgr().ShowBannerRemoteConfig(), 0);
        EXPECT_EQ(Mgr().LightColorStr(), "ad7d4c");
        // The start-up still reaches its end, so whatever waits for this flag goes on.
        EXPECT_TRUE(AnalyticsManager::FirebaseRetchToTheEnd());
    }
}

TEST_F(LocalRemoteConfigTest, WrongTypedValuesGiveTheirFallbacksAndOneLogLine) {
    WriteFile(R"({
        "cfg_award_finish": true,
        "cfg_maxEnergy": [40],
        "cfg_noti_time": null,
        "cfg_directionalLight": {"r": 255},
        "cfg_starsAward": 150
    })");
    RunStartUp();
    auto warnings = LoggedTexts(log, LogLevel::Warning);
    // The four bad values share one warning that names each key; the good cfg_starsAward must not
    // appear in it.
    ASSERT_EQ(warnings.size(), 1u);
    for (const char* key : {"cfg_award_finish", "cfg_maxEnergy", "cfg_noti_time", "cfg_directionalLight"}) {
        EXPECT_NE(warnings[0].find(key), std::string::npos) << key;
    }
    EXPECT_EQ(warnings[0].find("cfg_starsAward"), std::string::npos);
    EXPECT_EQ(Mgr().FinishRewardConfig(), 500);
    EXPECT_EQ(Mgr().Cfg_Energy_Max(), 30);
    EXPECT_EQ(Mgr().NotifyTime(), 20);
    EXPECT_EQ(Mgr().LightColorStr(), "ad7d4c");
    // One bad value does not spoil its neighbours: the 150 from the same file counts.
    EXPECT_EQ(Mgr().OneStarAwardConfig(), 150);
    EXPECT_EQ(Mgr().cfg_monster_endDays(), 3);  // untouched settings keep their registered default
}

TEST_F(LocalRemoteConfigTest, MissingFileLeavesTheRegisteredDefaults) {
    RunStartUp();
    EXPECT_TRUE(AnalyticsManager::FirebaseRetchToTheEnd());
    // A missing file is a normal state and logs no warning.
    EXPECT_EQ(log.Lines(LogLevel::Warning).size(), 0u);
    EXPECT_EQ(Mgr().FinishRewardConfig(), 700);
    EXPECT_EQ(Mgr().cfg_nextTime_maxZone(), 4);
}

TEST_F(LocalRemoteConfigTest, UnavailableServiceKeepsTheFallbacks) {
    // A good file with 900 is in place, so the 500 below shows that an unavailable service keeps
    // its values out.
    WriteFile(R"({"cfg_award_finish": 900})");
    service->SetDependencyStatus(DependencyStatus::UnavailableMissing);
    RunStartUp();
    EXPECT_EQ(log.Lines(LogLevel::Error).size(), 1u);
    EXPECT_FALSE(AnalyticsManager::FirebaseInitialized());
    EXPECT_FALSE(AnalyticsManager::FirebaseRetchToTheEnd());
    EXPECT_EQ(Mgr().FinishRewardConfig(), 500);
}

TEST_F(LocalRemoteConfigTest, CompletionsNeverRunInsideTheCallThatStartsThem) {
    // The availability check only ends on the service's thread.
    bool done = false;
    std::thread::id completionThread;
    // The lambda writes to locals by reference, so WaitIdle has to return before they are read or
    // go out of scope.
    service->CheckAndFixDependencies([&](DependencyStatus) {
        completionThread = std::this_thread::get_id();
        done = true;
    });
    service->WaitIdle();
    EXPECT_TRUE(done);
    EXPECT_NE(completionThread, std::this_thread::get_id());
}

TEST_F(LocalRemoteConfigTest, ServiceDroppedByItsOwnCompletionShutsDownCleanly) {
    // The last owner of the service goes away inside a completion on the service's thread.
    auto holder = std::make_shared<std::shared_ptr<LocalRemoteConfigService>>(
        std::make_shared<LocalRemoteConfigService>());
    std::weak_ptr<LocalRemoteConfigService> weak = *holder;
    std::promise<void> callerDone;
    std::promise<void> finished;
    auto callerDoneSignal = callerDone.get_future();
    (*holder)->CheckAndFixDependencies([holder, &callerDoneSignal, &finished](DependencyStatus) {
        // Waits until the test has dropped its own holder, so the reset on the next line surely
        // releases the last owner.
        callerDoneSignal.wait();
        // The service is destroyed here on its own thread, so its shutdown must not wait for that
        // thread to end.
        holder->reset();
        finished.set_value();
    });
    holder.reset();
    callerDone.set_value();
    // A shutdown that blocks shows as a hang at this wait, since finished is set only after the
    // reset returns.
    finished.get_future().wait();
    EXPECT_TRUE(weak.expired());
}

// The game reads some settings every frame; a value it keeps must go the moment the service's
// answer can have changed.
TEST_F(LocalRemoteConfigTest, KeptSettingsFollowEveryActivationDefaultAndServiceChange) {
    WriteFile(R"({"cfg_maxEnergy": 40})");
    RunStartUp();
    EXPECT_EQ(Mgr().Cfg_Energy_Max(), 40);
    // Read twice on purpose: the second answer may come from the kept value and must agree.
    EXPECT_EQ(Mgr().Cfg_Energy_Max(), 40);

    WriteFile(R"({"cfg_maxEnergy": 50})");
    service->Fetch(0, nullptr);
    service->WaitIdle();
    EXPECT_EQ(Mgr().Cfg_Energy_Max(), 40) << "fetched values count only once activated";
    service->FetchAndActivate();
    service->WaitIdle();
    EXPECT_EQ(Mgr().Cfg_Energy_Max(), 50);

    EXPECT_EQ(Mgr().PopAdSpace(), 25);
    service->SetDefaults({{"cfg_ads_pop_intervalTime", int64_t{99}}});
    // New defaults count at once, without an activation: 25 becomes 99.
    EXPECT_EQ(Mgr().PopAdSpace(), 99) << "a new default for a setting the file leaves out";

    auto other = std::make_shared<LocalRemoteConfigService>();
    RemoteConfigService::Install(other);
    EXPECT_EQ(Mgr().Cfg_Energy_Max(), 30) << "another service, with nothing set: the fallback";
    other->SetDefaults({{"cfg_maxEnergy", int64_t{35}}});
    EXPECT_EQ(Mgr().Cfg_Energy_Max(), 35);
    RemoteConfigService::Install(service);
    // Back on the first service its activated 50 counts again, so nothing kept from the other
    // service remains.
    EXPECT_EQ(Mgr().Cfg_Energy_Max(), 50);
}
