/*
 * Covers the ways the game changes its surroundings: the run counter that opens the farm theme,
 * the theme button with its fade and tap blocker, the mode buttons, and the scene loader. Each
 * test owns a GameHost and builds its objects by hand, usually inactive until their fields are
 * set. PlayIn decides which mode the game believes it is in. Theme and progress are checked
 * through saved preferences, while a mode switch is followed through its messages to the loading
 * panel, which must already exist to receive them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ExchangeScene.h"
#include "core/GameMode.h"
#include "core/GameModeBtn.h"
#include "core/MessageMgr.h"
#include "core/PlayerPrefsManager.h"
#include "core/SceneLoadMgr.h"
#include "core/SceneUnlockMgr.h"
#include "core/UIManager.h"
#include "core/UIMaskManager.h"
#include "core/UIMidLoading.h"
#include "engine/core/Player.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/ui/CanvasGroup.h"
#include "tests/support/GameHost.h"

namespace {

// Stands in for the level controller of a mode scene.
void PlayIn(GameModeKind mode) {
    // All three probes are replaced together, so exactly one answers true and no earlier mode
    // lingers when a test switches from one to another.
    GameMode::Controllers& c = GameMode::Probes();
    // The mode is captured by value because the probes live on after this function returns.
    c.normal = [mode] { return mode == GameModeKind::Normal; };
    c.monster = [mode] { return mode == GameModeKind::Monster; };
    c.pass = [mode] { return mode == GameModeKind::Pass; };
}

double Now() {
    return eng::Time::realtimeSinceStartup();
}

}  // namespace

// ---- road theme

TEST(SceneUnlockMgr, SixteenFinishedRunsOpenTheFarmAndTheCountStopsThere) {
    GameHost host;
    SceneUnlockMgr& themes = SceneUnlockMgr::Instance();
    for (int run = 1; run <= 15; ++run)
        themes.OnPassedGame();
    EXPECT_FALSE(themes.UnlockedFarmScene());
    EXPECT_EQ(themes.PassedGameTimes(), 15);
    // Fifteen runs leave the farm closed and this sixteenth opens it. The seventeenth below must
    // not raise the count any further.
    themes.OnPassedGame();
    EXPECT_TRUE(themes.UnlockedFarmScene());
    themes.OnPassedGame();
    EXPECT_EQ(themes.PassedTimes(), 16);
    EXPECT_EQ(eng::PlayerPrefs::GetInt("UnlockedFarm", 0), 1);
}

TEST(SceneUnlockMgr, SwitchingTwiceComesBackAndSavesEachTheme) {
    GameHost host;
    SceneUnlockMgr& themes = SceneUnlockMgr::Instance();
    themes.Init();
    EXPECT_EQ(themes.SelectedScene(), SelectedScene::City);
    // Each switch saves the name of the theme at once, without a separate save call.
    themes.ExchangeScene();
    EXPECT_EQ(eng::PlayerPrefs::GetString("SelectedSceneStr", ""), "Farm");
    themes.ExchangeScene();
    EXPECT_EQ(themes.SelectedScene(), SelectedScene::City);
    EXPECT_EQ(eng::PlayerPrefs::GetString("SelectedSceneStr", ""), "City");
}

TEST(SceneUnlockMgr, ASavedNameThatNamesNoThemeGivesTheCity) {
    GameHost host;
    // Init runs repeatedly on the same instance, so it has to overwrite the earlier choice:
    // "Desert" follows "Farm" and must give City, not keep Farm. The match is exact in case, so
    // "farm" gives City too.
    for (const char* saved : {"Farm", "Desert", "", "farm"}) {
        eng::PlayerPrefs::SetString("SelectedSceneStr", saved);
        SceneUnlockMgr::Instance().Init();
        EXPECT_EQ(SceneUnlockMgr::Instance().SelectedScene(),
                  std::string(saved) == "Farm" ? SelectedScene::Farm : SelectedScene::City)
            << saved;
    }
}

TEST(SceneUnlockView, ShowsOneSegmentPerFinishedRun) {
    GameHost host;
    SceneUnlockMgr::Instance().SetPassedGameTimes(3);
    eng::GameObject* bar = eng::GameObject::Create("Bar");
    for (int i = 0; i < 5; ++i)
        eng::GameObject::Create("Segment", bar->transform());
    eng::GameObject* go = eng::GameObject::Create("View");
    // The bar has to be set before the view is switched on, since the segments are checked right
    // after activation without running a frame.
    go->SetActive(false);
    go->AddComponent<SceneUnlockView>()->SceneBarContent = bar->transform();
    go->SetActive(true);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(bar->transform()->GetChild(i)->gameObject()->activeSelf(), i < 3) << i;
}

// ---- the theme button

class ThemeButton : public ::testing::Test {
protected:
    void SetUp() override {
        eng::GameObject* go = eng::GameObject::Create("ExchangeScene");
        eng::Player::AwakeScope scope;
        button = go->AddComponent<ExchangeScene>();
        button->CityScene = eng::GameObject::Create("City", go->transform());
        button->FarmScene = eng::GameObject::Create("Farm", go->transform());
        eng::GameObject* fade = eng::GameObject::Create("FadeMask", go->transform());
        fade->SetActive(false);
        button->FadeMask = fade->AddComponent<eng::CanvasGroup>();
    }
    // Seconds from the click until taps are let through again.
    double BlockedFor() {
        double start = Now();
        button->OnClick();
        EXPECT_EQ(UIMaskManager::MaskRequestTime(), 1);
        // The wait is limited to 350 frames, so a blocker that is never lowered fails the test
        // instead of hanging it.
        EXPECT_TRUE(host.RunUntil([] { return UIMaskManager::MaskRequestTime() == 0; }, 70 * 5));
        return Now() - start;
    }
    // As a member the host exists before SetUp starts to create objects.
    GameHost host;
    ExchangeScene* button = nullptr;
};

TEST_F(ThemeButton, SwitchesTheThemeAndItsImage) {
    EXPECT_TRUE(button->CityScene->activeSelf());
    button->OnClick();
    EXPECT_EQ(SceneUnlockMgr::Instance().SelectedScene(), SelectedScene::Farm);
    EXPECT_FALSE(button->CityScene->activeSelf());
    EXPECT_TRUE(button->FarmScene->activeSelf());
}

TEST_F(ThemeButton, WithoutALevelControllerTheBlockerGoesAtOnce) {
    // No mode is playing, so there is no road to rebuild and nothing to wait for: the request
    // count is back at zero when OnClick returns, with no frame run.
    button->OnClick();
    EXPECT_EQ(UIMaskManager::MaskRequestTime(), 0);
    EXPECT_FALSE(button->FadeMask->gameObject()->activeSelf());
}

TEST_F(ThemeButton, TheRoadRebuildAlwaysBringsTheScreenBackAndLowersTheBlocker) {
    PlayIn(GameModeKind::Normal);
    double normal = BlockedFor();
    EXPECT_NEAR(normal, 1.3, 0.05);
    EXPECT_FALSE(button->FadeMask->gameObject()->activeSelf());
    PlayIn(GameModeKind::Monster);
    EXPECT_NEAR(BlockedFor(), 1.3, 0.05);
    // The Pass road waits 0.15 s longer before the fade comes back.
    PlayIn(GameModeKind::Pass);
    // Compared with the measured normal switch and not with a fixed 1.45 s, so that only the extra
    // wait of the Pass road is tested.
    EXPECT_NEAR(BlockedFor() - normal, 0.15, 0.03);
}

TEST_F(ThemeButton, AButtonGoneMidSwitchLeavesNoBlockerBehind) {
    PlayIn(GameModeKind::Normal);
    button->OnClick();
    // Twenty frames are well short of the 1.3 s switch, so the button is destroyed while its
    // blocker is still up.
    host.RunFrames(20);
    EXPECT_EQ(UIMaskManager::MaskRequestTime(), 1);
    eng::Destroy(button->gameObject());
    host.RunFrames(1);
    EXPECT_EQ(UIMaskManager::MaskRequestTime(), 0);
    // Runs on past the point where the switch would have ended, to show that no late step changes
    // the count a second time.
    host.RunFrames(140);
    EXPECT_EQ(UIMaskManager::MaskRequestTime(), 0);
}

// ---- the mode buttons

class ModeButtons : public ::testing::Test {
protected:
    // Returns the button inactive with its parts in place. The caller sets what the test needs,
    // such as the mode or an extra field, and then activates it, so the button starts with
    // everything known.
    template <class T>
    T* Make() {
        eng::GameObject* go = eng::GameObject::Create("ModeBtn");
        go->SetActive(false);
        T* btn = go->AddComponent<T>();
        btn->OnObj = eng::GameObject::Create("On", go->transform());
        btn->OffObj = eng::GameObject::Create("Off", go->transform());
        btn->LockObj = eng::GameObject::Create("Lock", go->transform());
        btn->ButtonAni = go->AddComponent<UIButtonAnimation>();
        return btn;
    }
    // Messages of the switch, in order, as "channel key".
    void Record(const std::string& channel) {
        // Listeners for several channels append to one list, which makes the order across channels
        // visible. The channel is captured by value because the listener outlives this call.
        MessageMgr::AddMsgListener(
            channel, [this, channel](const MessageKeyValue& kv) { heard.push_back(channel + " " + kv.key); });
    }
    GameHost host;
    std::vector<std::string> heard;
};

TEST_F(ModeButtons, PassModeStaysLockedUntilTheFirstLevelIsWon) {
    // Current level 1 means that the first level is not yet won; the next test uses 2, where the
    // lock is gone.
    PlayerPrefsManager::Instance().SetCurrentLevel(1);
    auto* btn = Make<PassModeBtn>();
    btn->TextBG = eng::GameObject::Create("TextBG", btn->transform());
    btn->gameObject()->SetActive(true);
    EXPECT_TRUE(btn->LockObj->activeSelf());
    EXPECT_FALSE(btn->OnObj->activeSelf());
    EXPECT_FALSE(btn->OffObj->activeSelf());
    EXPECT_FALSE(btn->TextBG->activeSelf());
    EXPECT_FALSE(btn->ButtonAni->enabled());
    btn->OnClick(btn->gameObject());
    EXPECT_FALSE(UIManager::IsUIActiveByTag(UITagType::UIMidLoading));
}

TEST_F(ModeButtons, PassModeOpensThroughTheMidLoadingScreen) {
    PlayerPrefsManager::Instance().SetCurrentLevel(2);
    auto* btn = Make<PassModeBtn>();
    btn->gameObject()->SetActive(true);
    EXPECT_TRUE(btn->OffObj->activeSelf());
    EXPECT_FALSE(btn->LockObj->activeSelf());
    EXPECT_TRUE(btn->ButtonAni->enabled());
    UIManager::ShowUI(UITagType::UIMidLoading);  // created once, so it hears the switch
    UIManager::HideUI(UITagType::UIMidLoading);
    Record("UIPlay");
    Record("MidLoading");
    // Starts from a different type, so the TrafficRacing seen later must have been set by the
    // click.
    UIMidLoading::LoadingType = UIMidLoading::Monster;
    btn->OnClick(btn->gameObject());
    // No frame runs after the click, so the whole sequence is sent from within it: the open screen
    // is told first, then the panel gets the next scene, the screens to hide and the screens to
    // show.
    EXPECT_EQ(heard, (std::vector<std::string>{"UIPlay GoToPM", "MidLoading NextScene", "MidLoading HideUIs",
                                               "MidLoading ShowUIs"}));
    auto* panel = UIManager::Get<UIMidLoading>(UITagType::UIMidLoading);
    EXPECT_TRUE(UIManager::IsUIActiveByTag(UITagType::UIMidLoading));
    EXPECT_EQ(UIMidLoading::LoadingType, UIMidLoading::TrafficRacing);
    EXPECT_EQ(panel->NextScene, "PassCarPlay");
    EXPECT_EQ(panel->HideUIs, (std::vector<std::string>{"UIPlay", "UIStart"}));
    EXPECT_EQ(panel->ShowUIs, (std::vector<std::string>{"UIPassModeStart"}));
}

TEST_F(ModeButtons, InItsOwnModeAModeButtonShowsOnAndIgnoresClicks) {
    PlayerPrefsManager::Instance().SetCurrentLevel(5);
    // The mode is set before the button is activated, because the button picks its On or Off image
    // as it starts.
    PlayIn(GameModeKind::Pass);
    auto* pass = Make<PassModeBtn>();
    pass->gameObject()->SetActive(true);
    EXPECT_TRUE(pass->OnObj->activeSelf());
    pass->OnClick(pass->gameObject());
    PlayIn(GameModeKind::Normal);
    auto* normal = Make<TrelmModeBtn>();
    normal->gameObject()->SetActive(true);
    EXPECT_TRUE(normal->OnObj->activeSelf());
    EXPECT_FALSE(normal->OffObj->activeSelf());
    normal->OnClick(normal->gameObject());
    EXPECT_FALSE(UIManager::IsUIActiveByTag(UITagType::UIMidLoading));
}

TEST_F(ModeButtons, BackToTheNormalModeFromThePassMode) {
    PlayIn(GameModeKind::Pass);
    auto* btn = Make<TrelmModeBtn>();
    btn->gameObject()->SetActive(true);
    EXPECT_TRUE(btn->OffObj->activeSelf());
    UIManager::ShowUI(UITagType::UIMidLoading);
    UIManager::HideUI(UITagType::UIMidLoading);
    Record("UIPassModeStart");
    Record("MidLoading");
    btn->OnClick(btn->gameObject());
    EXPECT_EQ(heard, (std::vector<std::string>{"UIPassModeStart GoToTrelm", "MidLoading NextScene",
                                               "MidLoading HideUIs", "MidLoading ShowUIs"}));
    auto* panel = UIManager::Get<UIMidLoading>(UITagType::UIMidLoading);
    EXPECT_EQ(panel->NextScene, "MainScene");
    EXPECT_EQ(panel->ShowUIs, (std::vector<std::string>{"UIPlay"}));
    // A locked button takes no click.
    UIManager::HideUI(UITagType::UIMidLoading);
    // Disabling the animation is enough to lock the button, even though the mode would still allow
    // the switch. The panel was hidden just before, so the check below cannot see the one opened
    // by the first click.
    btn->ButtonAni->SetEnabled(false);
    btn->OnClick(btn->gameObject());
    EXPECT_FALSE(UIManager::IsUIActiveByTag(UITagType::UIMidLoading));
}

// ---- the scene loader

class Loader : public ::testing::Test {
protected:
    void SetUp() override {
        // The object made by this builder serves as proof that the scene has really been entered.
        eng::SceneManager::RegisterBuilder("Next", [] { eng::GameObject::Create("InNext"); });
        eng::GameObject* go = eng::GameObject::Create("SceneLoadMgr");
        // The loader has to outlive the scene that it replaces in order to finish the load and
        // make the callback.
        eng::DontDestroyOnLoad(go);
        loader = go->AddComponent<SceneLoadMgr>();
    }
    GameHost host;
    SceneLoadMgr* loader = nullptr;
};

TEST_F(Loader, AHeldLoadStopsAtNinetyPercentUntilItIsAllowed) {
    int done = 0;
    loader->ChangeScene(
        "Next", [&] { ++done; }, true, false);
    host.RunFrames(30);
    // 0.9 marks a scene that is loaded but not yet let in, so the callback has not run and the
    // scene's object does not exist.
    EXPECT_FLOAT_EQ(loader->progressValue, 0.9f);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(eng::GameObject::Find("InNext"), nullptr);
    loader->SetAllowNextSceneActive(true);
    EXPECT_TRUE(host.RunUntil([&] { return done == 1; }, 5));
    EXPECT_NE(eng::GameObject::Find("InNext"), nullptr);
    EXPECT_EQ(loader->CurrentScene(), "Next");
    // Runs a few frames more to show that the callback comes once and is not repeated each frame.
    host.RunFrames(5);
    EXPECT_EQ(done, 1);
}

TEST_F(Loader, ALoadAtOnceReportsWhenTheSceneIsThere) {
    // Records whether the scene's object exists at the moment of the callback, so a report made
    // too early would leave this false even if the scene appeared later.
    bool there = false;
    // The last argument is false as in the held load above, but with the third one false as well
    // the load does not wait for permission.
    loader->ChangeScene(
        "Next", [&] { there = eng::GameObject::Find("InNext") != nullptr; }, false, false);
    host.RunFrames(2);
    EXPECT_TRUE(there);
}
