// The app's shell panels as a player meets them: the rate prompt, the two privacy panels, the
// settings switches, the language chooser, the nickname input, the exit prompt and the no-network
// blocker.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/AppInit.h"
#include "core/LanguageMgr.h"
#include "core/PlayerPrefsManager.h"
#include "core/UIEventManager.h"
#include "core/UIManager.h"
#include "core/UINickname.h"
#include "engine/core/Application.h"
#include "engine/core/SystemLanguage.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/media/AudioSource.h"
#include "engine/ui/InputField.h"
#include "platform/BuildSettings.h"
#include "platform/LocalPhonePlugin.h"
#include "platform/ReachabilityService.h"
#include "tests/support/GameHost.h"
#include "tests/support/StoreFileReader.h"

namespace {

// Launches the app in a host for each test and drives panels by tag and by slash path to their
// buttons. Saved values, sounds and opened pages are read back to see what a tap did.
class ShellPanels : public ::testing::Test {
protected:
    void SetUp() override {
        host.LaunchFirstScene();
        host.RunFrames(1);
    }
    // Application is reached through static calls, so an opened page, a quit request or the system
    // language would outlast the fixture and reach the next test.
    void TearDown() override { eng::Application::Reset(); }

    // Shows the panel and lets its entrance finish.
    void Show(const std::string& tag) {
        UIManager::ShowUI(tag);
        host.RunFrames(40);
    }
    // Clearing the log first means that Heard speaks only for sounds since this tap. The assertion
    // leaves only this helper, so a test goes on after a tap that failed.
    void Tap(const std::string& path) {
        eng::AudioSource::ClearPlayLog();
        ASSERT_TRUE(host.Tap(path));
    }
    static bool Heard(const std::string& clip) {
        for (const auto& play : eng::AudioSource::PlayLog())
            if (play.clip == clip) return true;
        return false;
    }
    static PlayerPrefsManager& Prefs() { return PlayerPrefsManager::Instance(); }
    static bool Shown(const std::string& tag) { return UIManager::IsUIActiveByTag(tag); }

    GameHost host;
};

}  // namespace

TEST_F(ShellPanels, AStarAnswerThanksAtOnceAndOnlyTheHighStarStartsTheReview) {
    Show("UIRate");
    EXPECT_TRUE(host.IsShown("UIRate/Root/ClickRoot"));
    EXPECT_FALSE(host.IsShown("UIRate/Root/FinishRoot"));
    Tap("UIRate/Root/ClickRoot/LowStarBtn");
    EXPECT_TRUE(host.IsShown("UIRate/Root/FinishRoot"));
    EXPECT_FALSE(host.IsShown("UIRate/Root/ClickRoot"));
    // The same five frames are enough for the high star's review to answer below, so a 0 here
    // shows that the low star asked for none.
    host.RunFrames(5);
    EXPECT_EQ(Prefs().Rated(), 0);
    Tap("UIRate/Root/Close");
    EXPECT_FALSE(Shown("UIRate"));
    EXPECT_TRUE(Heard("Hide"));

    Show("UIRate");  // a new showing asks again
    EXPECT_TRUE(host.IsShown("UIRate/Root/ClickRoot"));
    Tap("UIRate/Root/ClickRoot/HighStarBtn");
    EXPECT_TRUE(host.IsShown("UIRate/Root/FinishRoot"));
    EXPECT_EQ(Prefs().Rated(), 0) << "the review answers on later frames";
    host.RunFrames(5);
    EXPECT_EQ(Prefs().Rated(), 1);
    EXPECT_TRUE(Shown("UIRate")) << "only Close or Maybe Later put the prompt away";
    Tap("UIRate/Root/Close");
    EXPECT_FALSE(Shown("UIRate"));
}

TEST_F(ShellPanels, ThePrivacyPanelsOpenTheBuildsPageAndCloseOnlyOnTheirAnswer) {
    const std::string page = BuildSettings::Current().privacyUrl;
    ASSERT_FALSE(page.empty());
    Show("UIGamePrivacy");
    Tap("UIGamePrivacy/Root/MoreBtn");
    EXPECT_EQ(eng::Application::lastOpenedURL(), page);
    EXPECT_TRUE(Shown("UIGamePrivacy"));
    EXPECT_EQ(Prefs().AgreedPrivacy(), 0);
    Tap("UIGamePrivacy/Root/OkBtn");
    EXPECT_FALSE(Shown("UIGamePrivacy"));
    EXPECT_EQ(Prefs().AgreedPrivacy(), 1);
    EXPECT_TRUE(Heard("Open"));

    // Overwrites the page that the first panel opened; both panels open the same one, so the old
    // record would otherwise satisfy the next check.
    eng::Application::OpenURL("");
    Show("UIPrivateTip");
    for (int twice = 0; twice < 2; ++twice) {
        Tap("UIPrivateTip/Root/PrivateLink");
        EXPECT_EQ(eng::Application::lastOpenedURL(), page);
        eng::Application::OpenURL("");
    }
    EXPECT_TRUE(Shown("UIPrivateTip"));
    EXPECT_EQ(Prefs().ShowedPrivacy(), 0);
    Tap("UIPrivateTip/Root/Continue");
    EXPECT_FALSE(Shown("UIPrivateTip"));
    EXPECT_EQ(Prefs().ShowedPrivacy(), 1);
}

TEST_F(ShellPanels, MusicAndSoundSwitchesFollowTheirSavedKeysAndSoundOffIsSilent) {
    struct Case {
        const char* button;
        const char* key;
        int saved;
        int after;
    };
    for (Case c : {Case{"Music", "MusicSet", 1, 0}, Case{"Music", "MusicSet", 0, 1},
                   Case{"Music", "MusicSet", 2, 1},  // anything but 1 shows off; a press turns it on
                   Case{"Sound", "SoundSet", 1, 0}, Case{"Sound", "SoundSet", 0, 1}}) {
        eng::PlayerPrefs::SetInt(c.key, c.saved);
        // The other switch is held on. Otherwise sound left off by an earlier case would silence
        // the click of a music press. The keys are compared as strings, not as pointers.
        eng::PlayerPrefs::SetInt(c.key == std::string("MusicSet") ? "SoundSet" : "MusicSet", 1);
        Show("UISetting");
        const std::string path = std::string("UISetting/Root/") + c.button;
        EXPECT_EQ(host.IsShown(path + "/On"), c.saved == 1) << c.button << " " << c.saved;
        Tap(path);
        EXPECT_EQ(eng::PlayerPrefs::GetInt(c.key, -1), c.after);
        EXPECT_EQ(host.IsShown(path + "/On"), c.after == 1);
        // The click plays after the switch: turning sound off is silent.
        EXPECT_EQ(Heard("click"), !(c.key == std::string("SoundSet") && c.after == 0)) << c.button << c.saved;
        Tap("UISetting/Root/Close");
        EXPECT_FALSE(Shown("UISetting"));
    }
}

TEST_F(ShellPanels, RateUsOpensTheAppsStorePageAndCountsAsRated) {
    auto plugin = std::dynamic_pointer_cast<LocalPhonePlugin>(PhonePlugin::Current());
    ASSERT_NE(plugin, nullptr);
    Show("UISetting");
    Tap("UISetting/Root/RateUs");
    ASSERT_FALSE(plugin->calls().empty());
    EXPECT_EQ(plugin->calls().back().method, "JumpToMarketByPackageName");
    EXPECT_EQ(plugin->calls().back().args,
              (std::vector<PluginValue>{BuildSettings::Current().packageId, true}));
    // Rated is set without waiting for a review: unlike with the high star, no extra frames are
    // run before the check.
    EXPECT_EQ(Prefs().Rated(), 1);
    EXPECT_FALSE(Shown("UISetting"));
}

TEST_F(ShellPanels, EachLanguageChoiceIsSavedAndTranslatedLabelsFollowOnTheNextFrame) {
    using L = eng::SystemLanguage;
    // German is none of the fixed choices, so only DefaultBtn can store it.
    eng::Application::SetSystemLanguage(static_cast<int>(L::German));
    struct Case {
        const char* button;
        L language;
        int choice;
        const char* title;
    };
    // The order matters: DefaultBtn comes last, so its choice is the one still saved when the
    // checks after the loop run.
    for (Case c :
         {Case{"Chinese", L::ChineseSimplified, 1, "设置"}, Case{"English", L::English, 2, "Settings"},
          Case{"Spanish", L::Spanish, 3, "Ajustes"}, Case{"DefaultBtn", L::German, 0, "Einstellungen"}}) {
        Show("UILanguage");
        Tap(std::string("UILanguage/Root/") + c.button);
        EXPECT_EQ(Prefs().GameLanguage(), static_cast<int>(c.language)) << c.button;
        // The button is saved apart from the language, because the language alone cannot identify
        // it: on an English device, DefaultBtn and English would store the same one.
        EXPECT_EQ(eng::PlayerPrefs::GetInt("PlayerSelctedLanguageBtn", -1), c.choice);
        EXPECT_TRUE(Shown("UILanguage")) << "the chooser stays open";
        // Each button must show just one of its two looks, so a mark left on the earlier choice is
        // caught too.
        for (const char* b : {"DefaultBtn", "Chinese", "English", "Spanish"}) {
            const std::string button = std::string("UILanguage/Root/") + b;
            EXPECT_EQ(host.IsShown(button + "/Selected"), std::string(b) == c.button) << b;
            EXPECT_EQ(host.IsShown(button + "/Release"), std::string(b) != c.button) << b;
        }
        // The settings panel lies above the chooser; its title is a translated label.
        UIManager::HideUI("UILanguage");
        Show("UISetting");
        EXPECT_EQ(host.TextOf("UISetting/Root/Title"), c.title) << c.button;
        UIManager::HideUI("UISetting");
    }
    // The device's language of the moment is what Default stored; a later change does not move it.
    eng::Application::SetSystemLanguage(static_cast<int>(L::French));
    EXPECT_EQ(Prefs().GameLanguage(), static_cast<int>(L::German));
    // Default is still marked although the device now speaks French, since the mark follows the
    // saved choice 0.
    Show("UILanguage");
    EXPECT_TRUE(host.IsShown("UILanguage/Root/DefaultBtn/Selected"));
}

TEST_F(ShellPanels, ASavedLanguageOutOfRangeReadsAsTheDefaultWithoutACrash) {
    // The buttons use choices 0 to 3, so 9 belongs to none. Both keys are written directly, past
    // the manager, as a damaged store would hold them.
    eng::PlayerPrefs::SetInt("PlayerSelctedLanguageBtn", 9);
    eng::PlayerPrefs::SetInt("GameLanguage", 999);
    Show("UILanguage");
    EXPECT_TRUE(host.IsShown("UILanguage/Root/DefaultBtn/Selected"));
    EXPECT_FALSE(host.IsShown("UILanguage/Root/Chinese/Selected"));
    Show("UISetting");
    EXPECT_EQ(host.TextOf("UISetting/Root/Title"), "Settings");  // an unknown language reads English
}

TEST_F(ShellPanels, TheNicknameCountsUtf16UnitsAndRefusesWhatTheBoardCannotShow) {
    Show("UINickname");
    EXPECT_TRUE(host.IsShown("UINickname/Root/NormalTextTip"));
    EXPECT_FALSE(host.IsShown("UINickname/Root/LimitedTextTip"));
    EXPECT_FALSE(host.IsShown("UINickname/Root/OKBtn"));
    // The result of Find is used only when the field is shown; otherwise the null stops the test
    // at the assertion below.
    auto* field = host.IsShown("UINickname/Root/SetNickname")
                      ? UiDriver::Find("UINickname/Root/SetNickname")->GetComponent<eng::InputField>()
                      : nullptr;
    ASSERT_NE(field, nullptr);
    // ok means that the OK button shows; tooLong means that the limit tip takes the place of the
    // normal one. A blank name is refused without being too long.
    struct Case {
        std::string text;
        bool ok;
        bool tooLong;
    };
    const std::string emoji = "\xF0\x9F\x9A\x97";  // a car: two UTF-16 units
    // The limit is ten UTF-16 units. Ten digits or five cars (5 x 2) fit; five cars and an x make
    // eleven and are too long, though that is only six characters. Blank text and control
    // characters are refused with the normal tip still showing.
    for (const Case& c :
         {Case{"Racer", true, false}, Case{"0123456789", true, false}, Case{"01234567890", false, true},
          Case{emoji + emoji + emoji + emoji + emoji, true, false},
          Case{emoji + emoji + emoji + emoji + emoji + "x", false, true}, Case{"车手小王", true, false},
          Case{"", false, false}, Case{"    ", false, false}, Case{"a\tb", false, false},
          Case{"a\x7f", false, false},
          Case{"ab\xff\xfe", false, false}}) {  // not UTF-8: repaired, then refused
        // No frame runs before the checks, so the panel must judge the text as soon as it changes.
        field->SetText(c.text);
        EXPECT_EQ(host.IsShown("UINickname/Root/OKBtn"), c.ok) << c.text;
        EXPECT_EQ(host.IsShown("UINickname/Root/LimitedTextTip"), c.tooLong) << c.text;
        EXPECT_EQ(host.IsShown("UINickname/Root/NormalTextTip"), !c.tooLong) << c.text;
    }
    // Nothing is saved while typing; only OK stores the name, with the spaces at its ends cut off.
    EXPECT_EQ(Prefs().SetedNickname(), 0);
    field->SetText("  Vroom ");
    Tap("UINickname/Root/OKBtn");
    EXPECT_FALSE(Shown("UINickname"));
    EXPECT_EQ(Prefs().PlayerNickname(), "Vroom");
    EXPECT_EQ(Prefs().SetedNickname(), 1);
    EXPECT_TRUE(Heard("MainClick_1"));

    Show("UINickname");  // a new showing starts empty
    // The pointer from the first showing is used again, so hiding the panel must not destroy it.
    EXPECT_EQ(field->text(), "");
    EXPECT_FALSE(host.IsShown("UINickname/Root/OKBtn"));
    EXPECT_FALSE(UINickname::IsAcceptable(" \xe2\x80\xa8 "));
}

TEST_F(ShellPanels, TheExitPromptStaysOnCloseOrMaybeLaterAndQuitsWithTheSavesWritten) {
    UIManager::SetMainUI("UISetting");  // stands for the mode's main panel
    for (const char* stay : {"Close", "MaybeLater"}) {
        Show("UIExitGame");
        Tap(std::string("UIExitGame/Root/") + stay);
        EXPECT_FALSE(Shown("UIExitGame")) << stay;
        EXPECT_TRUE(Shown("UISetting")) << stay;
        EXPECT_FALSE(eng::Application::quitRequested());
        // Hidden again so that the second round must bring the main panel up by itself.
        UIManager::HideUI("UISetting");
    }
    Show("UIExitGame");
    FileReader file(eng::PlayerPrefs::Path());
    // Lets earlier writes reach the file, so the next one is pending by itself.
    host.RunFrames(1);
    eng::PlayerPrefs::SetInt("PlayerCoin", 4321);
    EXPECT_EQ(file.Value("PlayerCoin"), "absent") << "a frame's writes wait for its end";
    // The click within the frame of the write, as the relay hands it over.
    eng::GameObject* quit = UiDriver::Find("UIExitGame/Root/QuitGame");
    ASSERT_NE(quit, nullptr);
    eng::AudioSource::ClearPlayLog();
    UIEventManager::Get(quit)->OnClick(quit);
    EXPECT_TRUE(eng::Application::quitRequested());
    EXPECT_TRUE(Heard("click"));
    EXPECT_EQ(file.Value("PlayerCoin"), "4321") << "quitting writes what the player did at once";
}

TEST_F(ShellPanels, TheNoNetworkPanelFollowsReachabilityOnceTheGameIsEntered) {
    auto network = std::make_shared<LocalReachabilityService>();
    ReachabilityService::Install(network);
    ASSERT_NE(AppInit::Instance(), nullptr);
    // The panel follows the network only once the game counts as entered, so this comes before the
    // connection drops.
    AppInit::Instance()->SetGameEntered(true);
    Show("UISetting");
    // The second round shows that the panel can come back after it has closed once.
    for (int round = 0; round < 2; ++round) {
        network->SetReachability(NetworkReachability::NotReachable);
        host.RunFrames(1);
        EXPECT_TRUE(Shown("UINoNetwork")) << round;
        EXPECT_EQ(UIManager::TopUI(), "UINoNetwork") << "it covers every other panel";
        host.RunFrames(30);
        EXPECT_TRUE(Shown("UINoNetwork"));
        network->SetReachability(NetworkReachability::ReachableViaCarrierDataNetwork);
        host.RunFrames(1);
        EXPECT_FALSE(Shown("UINoNetwork")) << round;
        EXPECT_TRUE(Shown("UISetting"));
    }
}
