/*
 * Runs the home screen's promotion slot against a loopback web server and checks what is shown,
 * downloaded and cached. A test first sets the server's answers, then LaunchToHome writes the list
 * address into settings.json and starts the game, and Step, RunUntil and FramesUntil move it on.
 * Step waits for pending downloads before every frame, so durations can be asserted as frame
 * counts at 70 frames a second. Server, host and the launched flag live for one test, so a second
 * LaunchToHome in a test finds the files that the first one cached.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/PlayerPrefsManager.h"
#include "core/UIManager.h"
#include "engine/core/GameObject.h"
#include "engine/data/Json.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/net/Http.h"
#include "monetisation/AdsResourcesMgr.h"
#include "monetisation/CrossPromotionAdsGroup.h"
#include "monetisation/CrossPromotionMgr.h"
#include "monetisation/OnAdContentEnable.h"
#include "monetisation/PictureAds.h"
#include "monetisation/VideoAds.h"
#include "platform/LocalPhonePlugin.h"
#include "tests/support/FakeRemoteConfigService.h"
#include "tests/support/GameHost.h"
#include "tests/support/LoopbackHttpServer.h"

namespace fs = std::filesystem;

namespace {

// The build must define this macro as a path string, or the file does not compile.
const std::string kMedia = CARLOT_PROMO_MEDIA_DIR;
const std::string kHost = "UIStart/CrossAdContent";
const std::string kGroup = kHost + "/CrossPromotion/Root";

// Binary mode keeps the bytes exact, because media files are compared whole. A file that cannot be
// opened reads as an empty string.
std::string ReadBytes(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream data;
    data << in.rdbuf();
    return data.str();
}

// One list entry. Tests fill it by position, so the field order matters: {"app.a", 1, 1, 2} means
// order 1, one showing and LoopTimes 2, with the default media ids.
struct Entry {
    std::string pkg;
    int order = 0;
    int showTimes = 1;
    int loopTimes = 0;
    std::string pictureId = "pic";
    std::string videoId = "clip";
    std::string iconId = "icon";
};

class CrossPromotionTest : public ::testing::Test {
protected:
    // A test replaces one of these answers by serving the same path again before it launches.
    void SetUp() override {
        server.ServeFile("/picture.png", kMedia + "/picture.png", "image/png");
        server.ServeFile("/icon.png", kMedia + "/icon.png", "image/png");
        server.ServeFile("/clip.mp4", kMedia + "/promo.mp4", "video/mp4");
    }
    // The limits are set through static calls and would carry over into the next test, so they go
    // back to their defaults once requests still under way have had time to end.
    void TearDown() override {
        eng::Http::WaitIdle(10);
        eng::Http::SetLimits(eng::HttpLimits{});
    }

    // All entries point at the same three files on the server, so request counts are shared
    // between entries and only the ids tell their cache files apart.
    std::string ListOf(const std::vector<Entry>& entries) {
        eng::Json infos = eng::Json::array();
        for (const Entry& e : entries)
            infos.push_back({{"GameUrl", e.pkg}, {"VideoUrl", server.Url("/clip.mp4")}, {"VideoId", e.videoId},
                             {"PictureUrl", server.Url("/picture.png")}, {"PictureId", e.pictureId},
                             {"IconUrl", server.Url("/icon.png")}, {"IconId", e.iconId}, {"LoopTimes", e.loopTimes},
                             {"ShowOrder", e.order}, {"ShowTimes", e.showTimes}, {"Extra", "ignored"}});
        return eng::DumpJson(eng::Json{{"Infos", infos}});
    }
    // The last two values of an answer are a redirect target and a delay, as "/to-file" and
    // "/slow" use them further down.
    void ServeList(const std::string& body) { server.Serve("/list.json", {200, body, "application/json", "", 0}); }

    // Points the build's list address at the test server and launches to the home screen. Every
    // frame waits for the downloads asked for so far, so each answer arrives in the next frame
    // and the game's timings can be counted in frames.
    // A later call is the next launch of the same install. beforeHome runs once the game is up,
    // before the home screen is built.
    void LaunchToHome(const std::string& listUrl = "", const std::function<void()>& beforeHome = nullptr) {
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the game starts.
        std::ofstream(fs::path(host.dataDir()) / "settings.json")
            << eng::DumpJson(eng::Json{{"cross_promotion_url", listUrl.empty() ? server.Url("/list.json") : listUrl}});
        eng::PlayerPrefs::SetInt("AgreedPrivacy", 1);  // the player answered the consent
        launched ? host.Relaunch() : host.Launch();
        launched = true;
        if (beforeHome) beforeHome();
        // A fatal assertion here leaves only this helper; the calling test records the failure and
        // runs on. The limit is 840 frames, 12 s of game time.
        ASSERT_TRUE(RunUntil([] { return UIManager::IsUIActiveByTag("UIStart"); }, 70 * 12));
    }
    void Step(int frames) {
        for (int i = 0; i < frames; ++i) {
            eng::Http::WaitIdle(10);
            host.RunFrames(1);
        }
    }
    // A host whose remote switch has this value ("" leaves the default, 1).
    void UseRemoteSwitch(const std::string& value) {
        // A new service is installed even for an empty value, so a switch value from an earlier
        // launch does not linger.
        auto remote = std::make_shared<FakeRemoteConfigService>();
        if (!value.empty()) remote->SetActiveValue("cfg_crossPro_enable", value);
        RemoteConfigService::Install(remote);
    }
    // The condition is tested before each step, so one that already holds costs no frame.
    bool RunUntil(const std::function<bool()>& condition, int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            if (condition()) return true;
            Step(1);
        }
        // The last step may have fulfilled the condition, so it gets one more look.
        return condition();
    }
    // Frames until the condition holds, or -1.
    int FramesUntil(const std::function<bool()>& condition, int maxFrames) {
        // Returns 0 when the condition holds at once. A condition first met by the very last step
        // gives -1, so callers set the limit well above the count they expect, such as 560 for an
        // expected 420.
        for (int i = 0; i < maxFrames; ++i) {
            if (condition()) return i;
            Step(1);
        }
        return -1;
    }

    // These two dereference without a check, so tests call them only after LaunchToHome.
    static CrossPromotionMgr& Mgr() { return *CrossPromotionMgr::Instance(); }
    static CrossPromotionAdsGroup& Group() { return *Mgr().AdsGroup; }
    bool PictureOnScreen() const { return host.IsShown(kGroup + "/GamePicture/Picture"); }
    // The pointers are tested in order before the state is read, so polling gives false while one
    // of them is null.
    bool VideoPlaying() const {
        return Group().VideoAds && Group().VideoAds->GameVideo &&
               Group().VideoAds->GameVideo->VideoState == VideoState::Playing;
    }
    bool IconOnScreen() const { return host.IsShown(kGroup + "/GameIcon/Picture"); }
    // The mask is asked for too, because a group that is not shown would also fit a host that was
    // never built.
    bool SlotEmpty() const { return host.IsShown(kHost + "/AdMask") && !host.IsShown(kGroup); }
    std::string Cached(const std::string& name) const { return (fs::path(host.dataDir()) / name).string(); }

    // Members are destroyed in reverse order, so the host goes before the server it downloads
    // from.
    LoopbackHttpServer server;
    GameHost host;
    bool launched = false;
};

// The entry com.carlot.game has the lowest order but is dropped, and the rest sort to a, b, c by
// ShowOrder. With ShowTimes 3, 1 and 0 the rotation is a, a, a, b, c and then a again: an entry
// with 0 still gets one showing.
TEST_F(CrossPromotionTest, ListIsSortedWithoutOurOwnAppAndRotatesByShowTimes) {
    ServeList(ListOf({{"app.c", 3, 0}, {"com.carlot.game", 0, 5}, {"app.a", 1, 3}, {"app.b", 2, 1}}));
    LaunchToHome();
    ASSERT_TRUE(RunUntil([] { return Mgr().LoadConfigCompleted(); }, 10));
    std::vector<std::string> order;
    for (const auto& info : Mgr().CrossPromotionInfos.Infos) order.push_back(info.GameUrl);
    EXPECT_EQ(order, (std::vector<std::string>{"app.a", "app.b", "app.c"}));

    // The home screen's host took the first showing; five more follow.
    std::vector<std::string> shown{Mgr().CurCrossPromotionAdsInfo.GameUrl};
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(Mgr().ShowOnce(nullptr, nullptr));
        shown.push_back(Mgr().CurCrossPromotionAdsInfo.GameUrl);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"app.a", "app.a", "app.a", "app.b", "app.c", "app.a"}));
    EXPECT_EQ(server.Requests("/list.json"), 1);
}

// The list counts as loaded although filtering leaves it empty, which sets this case apart from a
// list that cannot be had, where LoadConfigCompleted stays false.
TEST_F(CrossPromotionTest, AListOfOnlyOurOwnAppLoadsEmptyAndNothingEverShows) {
    ServeList(ListOf({{"com.carlot.game", 1, 1}}));
    LaunchToHome();
    ASSERT_TRUE(RunUntil([] { return Mgr().LoadConfigCompleted(); }, 10));
    EXPECT_TRUE(Mgr().CrossPromotionInfos.Infos.empty());
    Step(70);
    EXPECT_FALSE(Mgr().ShowOnce(nullptr, nullptr));
    EXPECT_TRUE(SlotEmpty());
    EXPECT_EQ(server.Requests("/picture.png"), 0);
}

TEST_F(CrossPromotionTest, PictureThenVideoPlayedLoopTimesPlusOneThenTheIconForThreeSeconds) {
    ServeList(ListOf({{"app.a", 1, 1, 2}}));
    LaunchToHome();
    ASSERT_TRUE(RunUntil([this] { return PictureOnScreen(); }, 20));
    EXPECT_FALSE(host.IsShown(kHost + "/AdMask"));  // the showing started
    EXPECT_FALSE(host.IsShown(kGroup + "/GamePicture/Loading"));
    ASSERT_TRUE(RunUntil([this] { return VideoPlaying(); }, 10));
    EXPECT_FALSE(host.IsShown(kGroup + "/GamePicture"));  // the video took the picture's place
    GameVideo& video = *Group().VideoAds->GameVideo;
    // 20 frames in a 2 s clip make 10 a second on average, so a video frame lasts about seven game
    // frames.
    EXPECT_EQ(video.VideoPlayer->frameCount(), 20u);

    // The clip is 2 s: played three times it ends after 6 s, then the icon stays 3 s.
    int played = FramesUntil([this] { return IconOnScreen(); }, 70 * 8);
    // Counting starts at the first frame that sees the video playing. Three plays of 2 s are 420
    // frames, with 3 frames of slack for starts and loop ends that fall between frames.
    EXPECT_NEAR(played, 70 * 6, 3);
    EXPECT_EQ(video.LoopedTimes, 3);
    EXPECT_FALSE(host.IsShown(kGroup + "/Video"));
    EXPECT_TRUE(Group().EnableShowAds);
    // EnableShowAds turning false marks the end of the showing, so the icon's time is measured up
    // to it: 210 frames.
    int icon = FramesUntil([] { return !Group().EnableShowAds; }, 70 * 5);
    EXPECT_NEAR(icon, 70 * 3, 2);
    Step(70);
    EXPECT_TRUE(IconOnScreen());  // the icon stays on screen when the showing ends

    // Both cached under their ids, whole.
    EXPECT_EQ(ReadBytes(Cached("clip.mp4")), ReadBytes(kMedia + "/promo.mp4"));
    // The images only have to decode, while the clip above must match the served file byte for
    // byte.
    EXPECT_TRUE(eng::Texture2D::Decode(ReadBytes(Cached("pic.png"))));
    EXPECT_TRUE(eng::Texture2D::Decode(ReadBytes(Cached("icon.png"))));
    EXPECT_FALSE(fs::exists(Cached("clip.mp4.part")));
}

// With no clip to follow it, the picture holds the slot for 700 frames counted from its first
// appearance. It stays visible after the showing ends, and the 404 answer's body must not end up
// in the cache as a clip.
TEST_F(CrossPromotionTest, WithoutTheVideoThePictureStaysTenSecondsAndTheShowingEnds) {
    server.Serve("/clip.mp4", {404, "gone", "text/plain", "", 0});
    ServeList(ListOf({{"app.a", 1, 1}}));
    LaunchToHome();
    ASSERT_TRUE(RunUntil([this] { return PictureOnScreen(); }, 20));
    int stayed = FramesUntil([] { return !Group().EnableShowAds; }, 70 * 12);
    EXPECT_NEAR(stayed, 70 * 10, 2);
    EXPECT_TRUE(PictureOnScreen());
    EXPECT_FALSE(fs::exists(Cached("clip.mp4")));
}

TEST_F(CrossPromotionTest, ATapOnThePictureOpensTheAppsStorePage) {
    // Without a clip, no video can take the picture's place before the tap.
    server.Serve("/clip.mp4", {404, "gone", "text/plain", "", 0});
    ServeList(ListOf({{"app.a", 1, 1}}));
    LaunchToHome();
    ASSERT_TRUE(RunUntil([this] { return PictureOnScreen(); }, 20));
    std::vector<std::string> told;
    CrossPromotionMgr::SetOnAdClicked([&](const std::string& pkg) { told.push_back(pkg); });
    ASSERT_TRUE(host.Tap(kGroup + "/GamePicture/Picture"));
    // The cast succeeds only when the local plugin is the current one; its recorded calls are what
    // the test reads.
    auto plugin = std::dynamic_pointer_cast<LocalPhonePlugin>(PhonePlugin::Current());
    ASSERT_TRUE(plugin);
    EXPECT_EQ(plugin->CountOf("JumpToMarketByPackageName"), 1);
    // Calling back() on an empty list is undefined, so this check has to be fatal.
    ASSERT_FALSE(plugin->calls().empty());
    EXPECT_EQ(plugin->calls().back().method, "JumpToMarketByPackageName");
    EXPECT_EQ(plugin->calls().back().args, (std::vector<PluginValue>{std::string("app.a"), true}));
    EXPECT_EQ(told, (std::vector<std::string>{"app.a"}));
}

// Both entries carry the same media ids, so whichever one the second launch shows, its files are
// cached. The server counts over both launches: the list goes from 1 to 2 while picture and clip
// stay at 1.
TEST_F(CrossPromotionTest, TheSecondRunShowsTheCachedMediaWithoutDownloadingThem) {
    ServeList(ListOf({{"app.a", 1, 1, 0}, {"app.b", 2, 1, 0, "pic", "clip", "icon"}}));
    LaunchToHome();
    ASSERT_TRUE(RunUntil([this] { return VideoPlaying(); }, 30));
    EXPECT_EQ(server.Requests("/picture.png"), 1);
    EXPECT_EQ(server.Requests("/clip.mp4"), 1);

    LaunchToHome();
    ASSERT_TRUE(RunUntil([this] { return VideoPlaying(); }, 30));
    EXPECT_EQ(server.Requests("/list.json"), 2);  // the list is fetched at every start
    EXPECT_EQ(server.Requests("/picture.png"), 1);
    EXPECT_EQ(server.Requests("/clip.mp4"), 1);
}

TEST_F(CrossPromotionTest, AListThatCannotBeHadLeavesTheSlotQuietlyEmpty) {
    eng::HttpLimits limits;
    // Far below the delay of 3000 that "/slow" is served with, so that answer comes too late.
    limits.totalTimeoutMs = 400;
    limits.maxBodyBytes = 64 * 1024;
    eng::Http::SetLimits(limits);
    LoopbackHttpServer down;
    // The address is taken while the server runs; stopping it afterwards leaves a port where
    // nobody answers.
    const std::string downUrl = down.Url("/list.json");
    down.Stop();
    server.Serve("/404", {404, "", "text/plain", "", 0});
    server.Serve("/empty", {200, "", "application/json", "", 0});
    server.Serve("/broken", {200, "{\"Infos\": [ {\"GameUrl\": ", "application/json", "", 0});
    server.Serve("/slow", {200, ListOf({{"app.a", 1, 1}}), "application/json", "", 3000});
    server.Serve("/to-file", {302, "", "text/plain", "file://" + kMedia + "/list.json", 0});
    // The spaces alone are one byte over the body limit and a valid list follows them, so only the
    // size can make this answer fail.
    server.Serve("/big", {200, std::string(64 * 1024 + 1, ' ') + ListOf({{"app.a", 1, 1}}), "application/json", "", 0});
    const std::vector<std::string> lists = {downUrl, server.Url("/404"), server.Url("/empty"), server.Url("/broken"),
                                            server.Url("/slow"), server.Url("/to-file"), server.Url("/big")};
    // Every address is a relaunch of the same install, so a list kept from an earlier launch would
    // show up here as well.
    for (const std::string& url : lists) {
        SCOPED_TRACE(url);
        LaunchToHome(url);
        // The frame never waits for the list: frames run while it is still on its way.
        host.RunFrames(70);
        Step(70);
        EXPECT_FALSE(Mgr().LoadConfigCompleted());
        EXPECT_FALSE(Mgr().ShowOnce(nullptr, nullptr));
        EXPECT_TRUE(SlotEmpty());
    }
    EXPECT_EQ(server.Requests("/picture.png"), 0);
}

TEST_F(CrossPromotionTest, BrokenMediaLeaveTheLoadingLookAndBrokenCacheFilesAreFetchedAgain) {
    // A picture that is not a picture: the slot keeps its loading look and nothing is cached.
    server.Serve("/picture.png", {200, "<html>not a picture</html>", "text/html", "", 0});
    // The clip fails too, so no video can replace the loading look that this part checks.
    server.Serve("/clip.mp4", {404, "", "text/plain", "", 0});
    ServeList(ListOf({{"app.a", 1, 1}}));
    LaunchToHome();
    Step(70);
    EXPECT_TRUE(host.IsShown(kGroup + "/GamePicture/Loading"));
    EXPECT_FALSE(PictureOnScreen());
    EXPECT_FALSE(fs::exists(Cached("pic.png")));

    // Truncated cache files (a picture and a video cut short): deleted, fetched again, shown.
    server.ServeFile("/picture.png", kMedia + "/picture.png", "image/png");
    server.ServeFile("/clip.mp4", kMedia + "/promo.mp4", "video/mp4");
    const std::string picture = ReadBytes(kMedia + "/picture.png");
    const std::string clip = ReadBytes(kMedia + "/promo.mp4");
    // The broken files go in under the cache names that the ids give, a third of the picture and
    // half of the clip, before the next launch looks for them.
    std::ofstream(Cached("pic.png"), std::ios::binary) << picture.substr(0, picture.size() / 3);
    std::ofstream(Cached("clip.mp4"), std::ios::binary) << clip.substr(0, clip.size() / 2);
    LaunchToHome();
    ASSERT_TRUE(RunUntil([this] { return VideoPlaying(); }, 40));
    // Both counts include the first launch: the page that was no picture and the 404 for the clip,
    // then one new download each.
    EXPECT_EQ(server.Requests("/picture.png"), 2);
    EXPECT_EQ(server.Requests("/clip.mp4"), 2);
    EXPECT_EQ(ReadBytes(Cached("clip.mp4")), clip);
}

TEST_F(CrossPromotionTest, AdsFreePlayersAndTheRemoteSwitchKeepTheHostOff) {
    ServeList(ListOf({{"app.a", 1, 1}}));
    struct Case {
        std::string remoteSwitch;
        int adsFree;
        bool hostActive;
        bool shows;
    };
    // Switch 0 turns the host off, switch 2 leaves the host on but shows no promotion, and being
    // ads-free turns it off under the default switch.
    for (const Case& c : std::vector<Case>{{"0", 0, false, false}, {"2", 0, true, false}, {"", 1, false, false}}) {
        SCOPED_TRACE("switch " + c.remoteSwitch + " ads-free " + std::to_string(c.adsFree));
        LaunchToHome("", [&] {
            // Both values are set in every case, zeros included, so no case depends on the one
            // before it.
            UseRemoteSwitch(c.remoteSwitch);
            PlayerPrefsManager::Instance().SetAdsFree(c.adsFree);
        });
        Step(70);
        EXPECT_EQ(host.IsShown(kHost), c.hostActive);
        EXPECT_EQ(PictureOnScreen(), c.shows);
    }
    EXPECT_EQ(server.Requests("/picture.png"), 0);
}

TEST_F(CrossPromotionTest, APurchaseOfNoAdsHidesAShownHostOnTheNextFrame) {
    ServeList(ListOf({{"app.a", 1, 1, -1}}));
    LaunchToHome();
    ASSERT_TRUE(RunUntil([this] { return VideoPlaying(); }, 30));
    // Five seconds are 350 frames, enough for two full plays of the 2 s clip, hence at least 2
    // loops below.
    Step(70 * 5);
    EXPECT_TRUE(VideoPlaying());  // a negative LoopTimes loops until the host goes
    EXPECT_GE(Group().VideoAds->GameVideo->LoopedTimes, 2);
    PlayerPrefsManager::Instance().SetAdsFree(1);
    // One frame is all the host gets to notice the purchase, and hiding must also stop the video,
    // not just cover it.
    Step(1);
    EXPECT_FALSE(host.IsShown(kHost));
    EXPECT_EQ(Group().VideoAds->GameVideo->VideoState, VideoState::Stop);
}

TEST_F(CrossPromotionTest, EnablingASecondHostMovesThePromotionThereWithTheNextShowing) {
    server.Serve("/clip.mp4", {404, "", "text/plain", "", 0});
    ServeList(ListOf({{"app.a", 1, 1}, {"app.b", 2, 1}}));
    LaunchToHome();
    ASSERT_TRUE(RunUntil([this] { return PictureOnScreen(); }, 20));
    // The manager's parent is the host it currently sits in; the second host is created as that
    // host's sibling.
    eng::Transform* home = Mgr().transform()->parent();
    EXPECT_EQ(Mgr().CurCrossPromotionAdsInfo.GameUrl, "app.a");
    eng::GameObject* second = eng::GameObject::Create("SecondHost", home->parent());
    // No frame runs between this line and the checks, so the move and the next showing have to
    // happen while the component is being added.
    second->AddComponent<OnAdContentEnable>();
    EXPECT_EQ(Mgr().transform()->parent(), second->transform());
    EXPECT_EQ(Mgr().CurCrossPromotionAdsInfo.GameUrl, "app.b");
    EXPECT_FALSE(Group().GamePictureAds->PictureLoaded);  // a new showing starts from its loading look
    ASSERT_TRUE(RunUntil([] { return Group().GamePictureAds->PictureLoaded; }, 20));
}

TEST_F(CrossPromotionTest, IdsWithPathCharactersAreNeitherReadNorWritten) {
    // An id such as "../escape" joined to the data directory would land here, one level up.
    const fs::path outside = fs::path(host.dataDir()).parent_path();
    const std::vector<std::string> ids = {"", ".", "..", "../escape", "a/b", "a\\b", "/tmp/abs"};
    std::vector<Entry> entries;
    for (size_t i = 0; i < ids.size(); ++i) entries.push_back({"app." + std::to_string(i), 1, 1, 0, ids[i], ids[i], ids[i]});
    ServeList(ListOf(entries));
    LaunchToHome();
    ASSERT_TRUE(RunUntil([] { return Mgr().LoadConfigCompleted(); }, 10));
    // Seven calls, one for each entry, carry the rotation once round the list.
    for (size_t i = 0; i < ids.size(); ++i) {
        ASSERT_TRUE(Mgr().ShowOnce(nullptr, nullptr));
        Step(10);
        EXPECT_TRUE(host.IsShown(kGroup + "/GamePicture/Loading")) << ids[i];
    }
    // The ids are refused before anything is downloaded, so not even a request goes out.
    EXPECT_EQ(server.Requests("/picture.png"), 0);
    EXPECT_EQ(server.Requests("/clip.mp4"), 0);
    EXPECT_FALSE(fs::exists(outside / "escape.png"));
    EXPECT_FALSE(fs::exists(outside / "escape.mp4"));
    // Joining an absolute path in std::filesystem discards the directory before it, so "/tmp/abs"
    // would end up exactly here.
    EXPECT_FALSE(fs::exists("/tmp/abs.png"));
}

}  // namespace
