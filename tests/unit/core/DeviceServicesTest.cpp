// The phone plug-in bridge and the small device services on it: vibration, the store's review
// flow and the pacing of the rate prompt.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "core/AndroidBase.h"
#include "core/GoogleRate.h"
#include "core/PlayerPrefsManager.h"
#include "core/RateMgr.h"
#include "core/UIManager.h"
#include "core/VibrateMgr.h"
#include "engine/core/Application.h"
#include "engine/data/PlayerPrefs.h"
#include "platform/LocalPhonePlugin.h"
#include "platform/LocalReviewService.h"
#include "tests/support/GameHost.h"
#include "tests/support/LogCapture.h"
#include "tests/unit/core/CoreTestFixture.h"

namespace {

// The launch's first scene, with the recording plug-in the launch installed.
class DeviceServices : public ::testing::Test {
protected:
    // The launch installs the plug-in, so it can be fetched only afterwards. If the cast gives
    // null, the fatal assertion in SetUp keeps the test body from running with a null plugin.
    void SetUp() override {
        host.LaunchFirstScene();
        host.RunFrames(1);
        plugin = std::dynamic_pointer_cast<LocalPhonePlugin>(PhonePlugin::Current());
        ASSERT_NE(plugin, nullptr);
    }
    // Needs at least one recorded call, since back() on an empty list is undefined.
    const LocalPhonePlugin::Call& LastCall() const { return plugin->calls().back(); }

    GameHost host;
    std::shared_ptr<LocalPhonePlugin> plugin;
};

using Args = std::vector<PluginValue>;

}  // namespace

TEST_F(DeviceServices, EveryBridgeCallIsOnePluginMethodWithItsArgumentsInThePluginsOrder) {
    struct Case {
        std::function<void()> call;
        std::string method;
        Args args;
    };
    // Delay and id differ in each notification case, so a bridge that handed them on in its own
    // order would fail: 3 and 7 go in, 7 and 3 must come out.
    const std::vector<Case> cases = {
        {[] { AndroidBase::JumpToMarket(); }, "JumpToMarket", {}},
        {[] { AndroidBase::JumpToMarketByPackageName("com.other.game", true); },
         "JumpToMarketByPackageName",
         {std::string("com.other.game"), true}},
        // The notification calls take the delay first, the plug-in wants the id first.
        {[] { AndroidBase::ShowNotificationRepeat("t", "T", "x", 3, 7); },
         "SetRepeatNotification",
         {std::string("t"), std::string("T"), std::string("x"), 7, 3}},
        {[] { AndroidBase::ShowNotification("t", "T", "x", 3, 7); },
         "SetNotification",
         {std::string("t"), std::string("T"), std::string("x"), 7, 3}},
        {[] { AndroidBase::ShowSecondNotification("t", "T", "x", 30, 8); },
         "SetSecondNotification",
         {std::string("t"), std::string("T"), std::string("x"), 8, 30}},
        {[] { AndroidBase::ShowHourNotification("t", "T", "x", 2, 9); },
         "SetHourNotification",
         {std::string("t"), std::string("T"), std::string("x"), 9, 2}},
        {[] { AndroidBase::CancelShowingNotify(); }, "ClearShowingNotification", {}},
        {[] { AndroidBase::CancelNotifyById(4); }, "CancelPendingNotification", {4}},
        {[] { AndroidBase::IsLaterTo19(); }, "IsLaterTo19", {}},
        {[] { AndroidBase::CopyText("code"); }, "CopyString", {std::string("code")}},
        {[] { AndroidBase::SetVibrator(5); }, "setVibrator", {5}},
        {[] { AndroidBase::GetCountryZipCode(); }, "getCountryZipCode", {}},
        {[] { AndroidBase::GetCountry(); }, "getCountry", {}},
        {[] { AndroidBase::GetDisplayContry(); }, "getDisplayContry", {}},
        {[] { AndroidBase::GetISO3Country(); }, "getISO3Country", {}},
    };
    // The plug-in keeps adding to one list, so after each call the newest entry is the one to
    // compare.
    for (const Case& c : cases) {
        c.call();
        EXPECT_EQ(LastCall().className, "com.game.kelvo.androidbase.AndroidBase") << c.method;
        EXPECT_EQ(LastCall().method, c.method);
        EXPECT_EQ(LastCall().args, c.args) << c.method;
    }
    // The recording plug-in also carries out the copy, and the cases after CopyText leave the
    // clipboard alone.
    EXPECT_EQ(plugin->clipboard(), "code");
}

TEST_F(DeviceServices, TheDesktopPluginTellsTheCountryOfTheLocaleAndTheHourFromTheGameClock) {
    const char* old = std::getenv("LC_ALL");
    // Copied at once, because the setenv below may invalidate the pointer that getenv returned.
    // The null pointer itself is kept as the sign that the variable was not set.
    std::string saved = old ? old : "";
    setenv("LC_ALL", "de_AT.UTF-8", 1);
    EXPECT_EQ(AndroidBase::GetCountry(), "AT");
    EXPECT_EQ(AndroidBase::GetISO3Country(), "AUT");
    EXPECT_EQ(AndroidBase::GetDisplayContry(), "Austria");
    EXPECT_EQ(AndroidBase::GetCountryZipCode(), "");
    setenv("LC_ALL", "C", 1);  // no region: the device reads as the United States
    EXPECT_EQ(AndroidBase::GetISO3Country(), "USA");
    // The environment belongs to the whole process, so later tests would see the changed locale. A
    // variable that was absent is removed again, since an empty value is not the same as none.
    if (old)
        setenv("LC_ALL", saved.c_str(), 1);
    else
        unsetenv("LC_ALL");

    EXPECT_FALSE(AndroidBase::IsLaterTo19());  // the host starts at 10:00
    // Ten o'clock plus nine hours is exactly 19:00, so the full hour itself already counts as
    // later.
    host.AdvanceClock(9 * 3600);
    EXPECT_TRUE(AndroidBase::IsLaterTo19());
}

TEST_F(DeviceServices, AStorePageIsLoggedAndOpenedButOnlyForAPackageId) {
    // Must exist before the jump, or the store page line would not be captured.
    LogCapture log;
    AndroidBase::JumpToMarketByPackageName("com.carlot.game", true);
    EXPECT_EQ(eng::Application::lastOpenedURL(),
              "https://play.google.com/store/apps/details?id=com.carlot.game");
    EXPECT_TRUE(Logged(log, "store page https://play.google.com/store/apps/details?id=com.carlot.game"));
    // An id from a downloaded list that is no id never shapes the address.
    for (const char* bad : {"", "com.x&id=evil", "../../x", "a..b", "com.x game"}) {
        // A refused id leaves the last opened address as it was, so each check compares with the
        // page opened above.
        AndroidBase::JumpToMarketByPackageName(bad, true);
        EXPECT_EQ(eng::Application::lastOpenedURL(),
                  "https://play.google.com/store/apps/details?id=com.carlot.game")
            << bad;
    }
    AndroidBase::JumpToMarket();  // the app's own page, from the build's package id
    EXPECT_EQ(eng::Application::lastOpenedURL(),
              "https://play.google.com/store/apps/details?id=com.carlot.game");
}

TEST_F(DeviceServices, VibrationOnlyWhenTheSwitchIsOneAndOnceWithinTwoFrames) {
    VibrateMgr* vibrate = VibrateMgr::Instance();
    ASSERT_NE(vibrate, nullptr);
    struct Case {
        int saved;
        int vibrations;
    };
    // Only a saved 1 lets a vibration through. The 2 shows that the switch is compared with 1 and
    // not just tested for being non-zero.
    for (Case c : {Case{1, 1}, Case{0, 0}, Case{2, 0}}) {
        eng::PlayerPrefs::SetInt("Vibrate", c.saved);
        // The plug-in's list runs on through the cases, so each case counts only what it adds.
        const int before = plugin->CountOf("setVibrator");
        vibrate->Vibrate();
        vibrate->Vibrate();  // a second car hitting in the same frame
        EXPECT_EQ(plugin->CountOf("setVibrator") - before, c.vibrations) << c.saved;
        // Lets the lock from this case run out, or the next one could be silent for the wrong
        // reason.
        host.RunFrames(2);
    }
    eng::PlayerPrefs::SetInt("Vibrate", 1);
    vibrate->Vibrate();
    host.RunFrames(2);
    vibrate->Vibrate();
    EXPECT_EQ(LastCall().args, Args{5});
    // One vibration from the loop's first case plus the two here, which both pass because two
    // frames lie between them.
    EXPECT_EQ(plugin->CountOf("setVibrator"), 3);
    // Comes straight after a Vibrate with no frame in between, so the lock is still on and a plain
    // Vibrate would add nothing.
    vibrate->ForceVibrate();  // through the lock
    EXPECT_EQ(plugin->CountOf("setVibrator"), 4);
}

TEST_F(DeviceServices, TheReviewIsRequestedThenLaunchedAndOnlyAnErrorFreeLaunchMarksRated) {
    struct Case {
        ReviewErrorCode requestError;
        ReviewErrorCode launchError;
        int rated;
    };
    // One case without errors, one that fails at the request and one that fails at the launch;
    // only the first may set Rated to 1.
    for (Case c : {Case{ReviewErrorCode::NoError, ReviewErrorCode::NoError, 1},
                   Case{ReviewErrorCode::ServiceUnavailable, ReviewErrorCode::NoError, 0},
                   Case{ReviewErrorCode::NoError, ReviewErrorCode::Internal, 0}}) {
        eng::PlayerPrefs::SetInt("Rated", 0);
        // A new service for each case, so an error set for one does not carry over. It has to be
        // installed before OpenReview starts the flow.
        auto review = std::make_shared<LocalReviewService>();
        review->SetRequestError(c.requestError);
        review->SetLaunchError(c.launchError);
        ReviewService::Install(review);
        LogCapture log;
        GoogleRate::Instance()->OpenReview();
        EXPECT_EQ(PlayerPrefsManager::Instance().Rated(), 0) << "the flow answers on later frames";
        host.RunFrames(5);
        EXPECT_EQ(PlayerPrefsManager::Instance().Rated(), c.rated) << ReviewErrorName(c.launchError);
        // Compares two booleans, so the log line must be there when the request failed and must be
        // missing in the other two cases.
        EXPECT_EQ(Logged(log, "requestFlowOperation:ServiceUnavailable"),
                  c.requestError == ReviewErrorCode::ServiceUnavailable);
    }
}

TEST_F(DeviceServices, ThePromptNeedsRateSpaceSecondsOfPlayAndNeverComesOnceRated) {
    RateMgr* rate = RateMgr::Instance();
    ASSERT_NE(rate, nullptr);
    // Just under the 90 s interval; at exactly 90 the prompt opens and the elapsed time goes back
    // to 0.
    rate->PassedTime = 89.9f;
    rate->Rate();
    EXPECT_FALSE(UIManager::IsUIActiveByTag("UIRate"));
    rate->PassedTime = 90.0f;
    rate->Rate();
    EXPECT_TRUE(UIManager::IsUIActiveByTag("UIRate"));
    EXPECT_EQ(rate->PassedTime, 0.0f);
    // Closed again so that the checks further down see a prompt opened by their own calls.
    UIManager::HideUI("UIRate");

    // The clock is the game's frame time, and a saved interval replaces the 90 s.
    RateMgr::SetRateSpace(2);
    // The prompt has just set PassedTime to 0, so these frames alone must bring it to the new
    // interval of 2 s.
    host.RunFrames(141);
    EXPECT_TRUE(rate->EnableRate());

    // Enough time has passed at this point, so only the Rated mark can be what stops Rate;
    // ShowRate obeys the mark as well.
    eng::PlayerPrefs::SetInt("Rated", 1);
    rate->Rate();
    rate->ShowRate();
    EXPECT_FALSE(UIManager::IsUIActiveByTag("UIRate"));
    eng::PlayerPrefs::SetInt("Rated", 0);
    // With no time passed Rate would refuse, so the prompt that opens here shows that ShowRate
    // skips the interval.
    rate->PassedTime = 0;
    rate->ShowRate();  // without the time test
    EXPECT_TRUE(UIManager::IsUIActiveByTag("UIRate"));
}
