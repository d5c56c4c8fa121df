/*
 * Sends events through the local analytics services of a hosted game and compares them with the
 * JSON lines on disk and the lists kept in memory. The services share one file; the buffered one
 * holds its events back until it is active and told to send, or until it shuts down. When the file
 * cannot be written, events stay in memory and a run of failures logs a single warning. The
 * closing tests need no hosted game: they check how build settings override one another and how a
 * region is read from a locale name.
 */
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/GameLogEventMgr.h"
#include "engine/core/MainThread.h"
#include "engine/core/Singleton.h"
#include "engine/data/Resources.h"
#include "platform/BuildSettings.h"
#include "platform/LocalAnalyticsServices.h"
#include "platform/SystemInfo.h"
#include "tests/support/TempDir.h"
#include "tests/unit/core/AnalyticsTestFixture.h"

namespace fs = std::filesystem;

namespace {

// A file that is missing gives an empty list and not an error, so a test sees it as a wrong line
// count. The newline at the end of the last line adds no empty entry.
Lines ReadLines(const fs::path& path) {
    Lines lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteFile(const fs::path& path, const std::string& text) {
    // Replaces what the file held. The temporary stream closes at the end of this statement, so
    // the text is on disk before the next line of the test reads it.
    std::ofstream(path, std::ios::binary) << text;
}

// A fresh game as a launch sets it up: the four local services writing to analytics.jsonl in the
// data folder, the clock at 2026-03-02 10:00:00.
class LocalAnalytics : public ::testing::Test {
protected:
    fs::path File() const { return fs::path(host.dataDir()) / "analytics.jsonl"; }

    // Declared before log, so the host is built first and outlives the capture.
    GameHost host;
    LogCapture log;
};

// Gives null when the current service is of another type, which is why tests assert before using
// it. The result shares ownership, so holding it keeps the service alive past a relaunch.
std::shared_ptr<LocalAppAnalyticsService> LocalApp() {
    return std::dynamic_pointer_cast<LocalAppAnalyticsService>(AppAnalyticsService::Current());
}
std::shared_ptr<LocalBufferedAnalyticsService> LocalBuffered() {
    return std::dynamic_pointer_cast<LocalBufferedAnalyticsService>(BufferedAnalyticsService::Current());
}
std::shared_ptr<LocalSocialService> LocalSocial() {
    return std::dynamic_pointer_cast<LocalSocialService>(SocialService::Current());
}

}  // namespace

TEST_F(LocalAnalytics, EachEventIsOneJsonLineWithServiceNameParametersInOrderAndTime) {
    ASSERT_TRUE(LocalApp() && LocalBuffered() && LocalSocial());
    AppAnalyticsService::Current()->LogEvent("fir_finish_total", "default", "003");
    // Moves the game clock from 10:00:00.000 to 10:00:01.250, the time the four later events must
    // carry.
    host.AdvanceClock(1.25);
    AppAnalyticsService::Current()->LogEvent(
        "purchase", {{"currency", std::string("EUR")}, {"price", 4.5}, {"items", std::string("[]")}});
    // The amount is a float and has to be written as 3.992, without the extra digits it would show
    // when widened to a double. Amount and currency come ahead of the caller's own parameters.
    SocialService::Current()->LogPurchase(3.992f, "EUR", {{"ContentID", std::string("gems_500")}});
    GameAnalyticsService::Current()->NewDesignEvent("ga_level:win_003", 725.0f, {});
    // Status and step are joined to "Complete:level", and the number goes into the parameters as
    // the score.
    GameAnalyticsService::Current()->NewProgressionEvent(GAProgressionStatus::Complete, "level", "", 3);

    // Compares whole lines, so the order of the keys and parameters counts as well as their
    // values.
    EXPECT_EQ(
        ReadLines(File()),
        (Lines{
            R"({"time":"2026-03-02 10:00:00.000","service":"app","event":"fir_finish_total","params":{"default":"003"}})",
            R"({"time":"2026-03-02 10:00:01.250","service":"app","event":"purchase","params":{"currency":"EUR","price":4.5,"items":"[]"}})",
            R"({"time":"2026-03-02 10:00:01.250","service":"social","event":"purchase","params":{"amount":3.992,"currency":"EUR","ContentID":"gems_500"}})",
            R"({"time":"2026-03-02 10:00:01.250","service":"game","event":"ga_level:win_003","params":{"value":725.0}})",
            R"({"time":"2026-03-02 10:00:01.250","service":"game","event":"Complete:level","params":{"score":3}})",
        }));
    // The same events stay readable in memory.
    ASSERT_EQ(LocalApp()->Events().size(), 2u);
    EXPECT_EQ(LocalApp()->Events()[1].params[1], (AnalyticsParam{"price", 4.5}));
}

TEST_F(LocalAnalytics, TheBufferedServiceWritesOnlyWhenToldToSendAndWhenItShutsDown) {
    auto buffered = LocalBuffered();
    ASSERT_TRUE(buffered && buffered->Activated());
    buffered->ReportEvent("am_finish");
    host.AdvanceClock(2);
    buffered->ReportEvent("am_finish_total", {{"default", std::string("001")}});
    // Reporting alone must not even create the file.
    EXPECT_FALSE(fs::exists(File()));
    // An event is in one of two lists: Buffered while it waits, Events once it has been sent.
    // Sending moves it from the first to the second.
    EXPECT_EQ(buffered->Buffered().size(), 2u);
    EXPECT_TRUE(buffered->Events().empty());

    buffered->SendEventsBuffer();
    Lines lines = ReadLines(File());
    ASSERT_EQ(lines.size(), 2u);
    // Each keeps the time it was reported at.
    EXPECT_EQ(lines[0],
              R"({"time":"2026-03-02 10:00:00.000","service":"buffered","event":"am_finish","params":{}})");
    EXPECT_EQ(
        lines[1],
        R"({"time":"2026-03-02 10:00:02.000","service":"buffered","event":"am_finish_total","params":{"default":"001"}})");
    EXPECT_TRUE(buffered->Buffered().empty());
    EXPECT_EQ(buffered->Events().size(), 2u);

    buffered->ReportEvent("am_login");
    // Lets go of the test's own share, which would otherwise keep the old service alive through
    // the relaunch.
    buffered.reset();
    host.Relaunch();  // the old game's services go; what was kept is sent
    // Two lines from the first send plus "am_login". The relaunch adds to the file and does not
    // start it again.
    EXPECT_EQ(ReadLines(File()).size(), 3u);
}

TEST_F(LocalAnalytics, TheBufferedServiceKeepsEventsUntilItIsActivated) {
    // Built by hand and not taken from the host, so it starts without a key.
    LocalBufferedAnalyticsService service;
    service.ReportEvent("am_login");
    // Sending before activation must neither deliver the event nor drop it.
    service.SendEventsBuffer();
    EXPECT_EQ(service.Buffered().size(), 1u);
    service.Activate("a-key");
    EXPECT_TRUE(service.HasKey());
    // The event reported before activation goes out now, so early events are delayed and not lost.
    service.SendEventsBuffer();
    EXPECT_EQ(service.Events().size(), 1u);
}

TEST_F(LocalAnalytics, TheSocialServiceStartsOnALaterFrame) {
    auto social = LocalSocial();
    bool done = false;
    social->Init([&] { done = true; });
    // Init returns before the service has started, so code that calls it cannot count on it until
    // the callback has run.
    EXPECT_FALSE(social->IsInitialized());
    EXPECT_FALSE(done);
    host.RunFrames(1);
    EXPECT_TRUE(social->IsInitialized());
    EXPECT_TRUE(done);

    // Starts without a value, which keeps "not answered yet" apart from "answered with an empty
    // link".
    std::optional<std::string> link;
    social->FetchDeferredAppLinkData([&](const std::string& url) { link = url; });
    EXPECT_FALSE(link);
    host.RunFrames(1);
    EXPECT_EQ(link, std::string());
}

TEST_F(LocalAnalytics, AnUnwritableFileKeepsEventsInMemoryWithOneLogLine) {
    TempDir dir;
    WriteFile(dir / "blocker", "a file, not a folder");
    struct Case {
        const char* name;
        fs::path path;
    } cases[] = {
        {"parent is a regular file", dir / "blocker" / "analytics.jsonl"},
        {"the file is a folder", dir.Path()},
        {"full disk", dir / "full.jsonl"},
    };
    // On Linux /dev/full can be opened, but writes to it fail as if the disk had no room. This
    // covers a failure after a successful open, unlike the other two cases. The table above holds
    // only the path, so the link can be made afterwards.
    fs::create_symlink("/dev/full", dir / "full.jsonl");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the warning of the case before, which would otherwise be counted again.
        log.Clear();
        // Both services write through this one object, so they share its record of having failed.
        // That is why 100 events from two services give one warning and not two.
        auto file = std::make_shared<AnalyticsFile>(c.path.string());
        LocalAppAnalyticsService app(file);
        LocalGameAnalyticsService game(file);
        for (int i = 0; i < 50; ++i) {
            app.LogEvent("fir_playTime_mn");
            game.NewDesignEvent("ga_playTime:s_001x6s", 6.0f, {});
        }
        EXPECT_EQ(app.Events().size(), 50u);
        EXPECT_EQ(game.Events().size(), 50u);
        auto warnings = log.Lines(eng::LogLevel::Warning);
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].text.find("analytics: cannot write"), std::string::npos);
    }
    // The failed attempts must not have overwritten the file that stood in the way.
    EXPECT_EQ(ReadAll(dir / "blocker"), "a file, not a folder");
}

TEST_F(LocalAnalytics, AFileThatFailsThenRecoversLogsAgainOnlyAfterTheNextFailure) {
    TempDir dir;
    fs::path folder = dir / "data";
    // The folder does not exist yet, and Append does not create it, so the first two calls fail.
    AnalyticsFile file((folder / "analytics.jsonl").string());
    AnalyticsEvent event{"app", "fir_login", {}, eng::Clock::Now()};
    EXPECT_FALSE(file.Append({event}));
    EXPECT_FALSE(file.Append({event}));
    fs::create_directory(folder);
    // Works with the same object once the folder is there, so a failure is not final. The success
    // also makes the next failure count as new.
    EXPECT_TRUE(file.Append({event}));
    fs::remove_all(folder);
    EXPECT_FALSE(file.Append({event}));
    // Three appends failed, but the second followed straight on the first and stayed silent. That
    // leaves one warning before the recovery and one after it.
    EXPECT_EQ(log.Lines(eng::LogLevel::Warning).size(), 2u);
}

TEST_F(LocalAnalytics, TheGameGoesOnWhenItsAnalyticsFileCannotBeWritten) {
    fs::create_directory(File());  // a folder where the file should be
    // Launched after the folder is in place, so the game's services meet the obstacle from their
    // first write.
    host.Launch();
    auto& mgr = GameLogEventMgr::Instance();
    mgr.StartGame(1);
    mgr.FinishGame(1, true);
    mgr.PlayTimeBaseSixSecond(1);
    host.RunFrames(10);
    // The game's own count of finished levels must not depend on the file.
    EXPECT_EQ(mgr.FinishTotal(), 1);
    auto game = std::dynamic_pointer_cast<LocalGameAnalyticsService>(GameAnalyticsService::Current());
    ASSERT_TRUE(game);
    // First start, first-start win, win, finish, six-second step: all kept.
    EXPECT_EQ(game->Events().size(), 5u);
    // Counts by text, since a launch may log other warnings too. Each comparison adds 0 or 1.
    int fileWarnings = 0;
    for (const auto& line : log.Lines(eng::LogLevel::Warning))
        fileWarnings += line.text.find("analytics: cannot write") != std::string::npos;
    EXPECT_EQ(fileWarnings, 1);
}

TEST_F(LocalAnalytics, WithoutALaunchEventsStayInMemory) {
    eng::Singletons::ResetAll();  // no launch has installed anything
    // Current still has to supply a service after the reset. It has no file to write to, so the
    // event is found just in memory.
    AppAnalyticsService::Current()->LogEvent("fir_login");
    auto app = LocalApp();
    ASSERT_TRUE(app);
    EXPECT_EQ(app->Events().size(), 1u);
    EXPECT_FALSE(fs::exists(File()));
}

TEST(BuildSettings, DefaultsThenAssetsThenTheDataFolderAndTheKeyFromTheEnvironmentOnly) {
    LogCapture log;
    // Echo and the resource root are global to the process, so both are put back at the end of the
    // test.
    eng::Log::SetEcho(false);
    TempDir assets;
    TempDir data;
    eng::Resources::SetRoot(assets.Path().string());
    {
        ScopedEnv noKey("CARLOT_BUFFERED_ANALYTICS_KEY", "");
        BuildSettings plain = BuildSettings::Load(data.Path().string());
        EXPECT_EQ(plain.socialAppId, "");
        EXPECT_EQ(plain.bufferedAnalyticsKey, "");
    }

    WriteFile(assets / "settings.json",
              R"({"social_app_id": "from-assets", "buffered_analytics_key": "in-a-file"})");
    ScopedEnv key("CARLOT_BUFFERED_ANALYTICS_KEY", "k-123-secret");
    BuildSettings fromAssets = BuildSettings::Load(data.Path().string());
    EXPECT_EQ(fromAssets.socialAppId, "from-assets");
    EXPECT_EQ(fromAssets.bufferedAnalyticsKey, "k-123-secret");  // never from a file

    // The data folder's file overrides the value from the assets.
    WriteFile(data / "settings.json", R"({"social_app_id": "from-data"})");
    EXPECT_EQ(BuildSettings::Load(data.Path().string()).socialAppId, "from-data");

    // A value of the wrong type is passed over and the one from the assets stays. The two files
    // after it, one with broken JSON and one whose top level is an array, have the same result.
    WriteFile(data / "settings.json", R"({"social_app_id": 12})");
    EXPECT_EQ(BuildSettings::Load(data.Path().string()).socialAppId, "from-assets");
    WriteFile(data / "settings.json", "{ not json");
    EXPECT_EQ(BuildSettings::Load(data.Path().string()).socialAppId, "from-assets");
    WriteFile(data / "settings.json", "[1, 2]");
    EXPECT_EQ(BuildSettings::Load(data.Path().string()).socialAppId, "from-assets");

    // One line for each of the three bad files, at either level. The good files must not log
    // anything.
    EXPECT_EQ(log.Lines(eng::LogLevel::Warning).size() + log.Lines(eng::LogLevel::Error).size(), 3u);
    // The key must not appear in any message, whatever its level.
    for (const auto& line : log.Lines())
        EXPECT_EQ(line.text.find("k-123-secret"), std::string::npos);
    eng::Resources::SetRoot("");
    eng::Log::SetEcho(true);
}

TEST(SystemInfoRegion, TheTerritoryOfTheLocale) {
    const std::pair<const char*, const char*> cases[] = {
        {"de_AT.UTF-8", "AT"},
        {"en_US", "US"},
        {"pt_br.utf8", "BR"},
        {"sr_RS@latin", "RS"},
        {"C", ""},
        {"en", ""},
        {"POSIX", ""},
        {"de_1A", ""},
        {"en_USA", ""},
        {"", ""},
    };
    // The region is the part after the underscore, up to a dot or an @, in capitals: "pt_br.utf8"
    // gives "BR". It has to be exactly two letters, so "de_1A" fails on its digit and "en_USA" on
    // its length.
    for (const auto& [locale, region] : cases) {
        SCOPED_TRACE(locale);
        EXPECT_EQ(SystemInfo::RegionCodeOfLocale(locale), region);
    }
    // LC_ALL takes precedence over the other locale variables, so the result does not depend on
    // the machine's own settings. "C" names no region, and RegionCode then falls back to "US",
    // while RegionCodeOfLocale leaves it empty.
    ScopedEnv all("LC_ALL", "C");
    EXPECT_EQ(SystemInfo::RegionCode(), "US");  // a locale without a region
}
