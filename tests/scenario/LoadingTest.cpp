/*
 * Times the two loading paths on the running game: from launch to the home screen, and from one
 * mode to another through an empty scene. LaunchFlow owns the host and turns a condition into a
 * time stamp, and the tests compare the differences between those stamps with the expected delays.
 * ModeSwitch first brings the game to the home screen, so its tests start where the launch test
 * ends. Scene changes, panel visibility and progress all advance with the frames the host runs, so
 * each check holds only for the moment at which it is made.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/AppInit.h"
#include "core/MusicManager.h"
#include "core/SceneLoadMgr.h"
#include "core/UILoading.h"
#include "core/UIManager.h"
#include "core/UIMidLoading.h"
#include "core/UIStartLoading.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/data/PlayerPrefs.h"
#include "tests/support/GameHost.h"

namespace {

// Gives an empty name when no scene is active, so a condition polled between two scenes compares
// unequal instead of reading through null.
std::string ActiveScene() {
    eng::Scene* scene = eng::SceneManager::GetActiveScene();
    return scene ? scene->name : "";
}

bool Shown(const char* tag) {
    return UIManager::IsUIActiveByTag(tag);
}

class LaunchFlow : public ::testing::Test {
protected:
    // Runs frames until the condition holds and says when, in seconds of play.
    double TimeWhen(const std::function<bool()>& condition, double limit = 15.0) {
        // The limit becomes a frame count at 70 frames a second: 15 s allows 1050 frames. A
        // timeout is recorded as a failure but doesn't stop the test, and the time returned is
        // then that of giving up.
        bool reached = host.RunUntil(condition, static_cast<int>(limit * 70));
        EXPECT_TRUE(reached);
        return eng::Time::realtimeSinceStartup();
    }
    GameHost host;
};

}  // namespace

// Expected timeline, counted from the start panel: main scene active at 3.25 s, loading panel at
// nearly the same moment, home screen 5 s later, so about 8.25 s in all.
TEST_F(LaunchFlow, LoadsTheMainSceneBehindTheMaskThenRunsTheBarToTheHomeScreenAndEntersTheGame) {
    host.Launch();
    double start = TimeWhen([] { return Shown(UITagType::UIStartLoading); });
    auto* panel = UIManager::Get<UIStartLoading>(UITagType::UIStartLoading);
    ASSERT_NE(panel->BlackMask.get(), nullptr);

    // The main scene is loaded meanwhile and held at 90 % until the mask has faded in.
    host.RunUntil([&] { return eng::Time::realtimeSinceStartup() >= start + 3.2; }, 400);
    // At 3.2 s the switch is only 0.05 s away, so the old scene is still active and the mask is
    // strictly between half and fully opaque.
    EXPECT_EQ(ActiveScene(), "Launch");
    EXPECT_FLOAT_EQ(SceneLoadMgr::Instance()->progressValue, 0.9f);
    EXPECT_GT(panel->BlackMask->alpha(), 0.5f);
    EXPECT_LT(panel->BlackMask->alpha(), 1.0f);

    double active = TimeWhen([] { return ActiveScene() == "MainScene"; });
    // The delay is 2.5 s plus 0.75 s, 3.25 s in all, with 0.1 s allowed either way for frame
    // steps.
    EXPECT_NEAR(active - start, 2.5 + 0.75, 0.1);
    EXPECT_FLOAT_EQ(panel->BlackMask->alpha(), 1.0f);

    double loading = TimeWhen([] { return Shown(UITagType::UILoading); });
    EXPECT_FALSE(Shown(UITagType::UIStartLoading));
    EXPECT_NEAR(loading - active, 0.0, 0.05);
    EXPECT_EQ(eng::PlayerPrefs::GetInt("OpenAdEnableInLoading", 0), 1);
    // Entering the game is tied to the end of the bar, not to the main scene becoming active, so
    // it must still be false here.
    EXPECT_FALSE(AppInit::Instance()->GameEntered());

    double home = TimeWhen([] { return Shown(UITagType::UIStart); });
    EXPECT_NEAR(home - loading, 5.0, 0.05);
    EXPECT_FALSE(Shown(UITagType::UILoading));
    // The panel is already hidden, yet it can still be fetched and its bar keeps the final fill.
    auto* bar = UIManager::Get<UILoading>(UITagType::UILoading)->BarRate.get();
    EXPECT_FLOAT_EQ(bar->fillAmount(), 1.0f);
    MusicManager& music = MusicManager::Instance();
    EXPECT_EQ(music.MusicClip_BGM()->clip()->name(), "Play_1");
    EXPECT_EQ(music.MusicClip_Rail()->clip()->name(), "CityBGM");
    EXPECT_EQ(UILoading::PlayerFirstEnter(), 0);
    EXPECT_TRUE(AppInit::Instance()->GameEntered());
    // The main scene's board stood ready under the loading screens, with the first park on it.
    EXPECT_NE(eng::GameObject::Find("ParkManager"), nullptr);
    EXPECT_TRUE(host.IsShown("Park_6/Morva"));
}

class ModeSwitch : public LaunchFlow {
protected:
    void SetUp() override {
        host.Launch();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests below can
        // rely on the home screen being up.
        ASSERT_TRUE(host.RunUntil([] { return Shown(UITagType::UIStart); }, 70 * 12));
    }
};

TEST_F(ModeSwitch, PassesThroughTheEmptySceneAndWaitsForTheBar) {
    std::vector<std::string> order;
    // The first list names the panels to hide on the way, the second those to show on arrival.
    UIMidLoading::StartSwitch(UIMidLoading::TrafficRacing, "MainScene", {UITagType::UIStart},
                              {UITagType::UIPlay});
    MessageMgr::SendMessage(
        "MidLoading", MessageKeyValue("SceneLoadedAct", std::function<void()>([&] {
                                          // Visibility is read inside the callback, so the text
                                          // records the state at the moment of the call and not at
                                          // the end of the test. The callback holds a reference to
                                          // the local vector, so it has to run before the test
                                          // returns.
                                          order.push_back(std::string("loaded, play shown ") +
                                                          (Shown(UITagType::UIPlay) ? "yes" : "no") +
                                                          ", panel shown " +
                                                          (Shown(UITagType::UIMidLoading) ? "yes" : "no"));
                                      })));
    const double start = eng::Time::realtimeSinceStartup();
    auto* panel = UIManager::Get<UIMidLoading>(UITagType::UIMidLoading);
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->TRLoading->activeSelf());
    EXPECT_FALSE(panel->MonsterLoading->activeSelf());
    // Compares pointers: the slider must be the very image of the chosen style, not one that
    // merely looks the same.
    EXPECT_EQ(panel->SliderImg.get(), panel->TRBarImg.get());

    // First stage: the empty scene, where the old mode's panels go.
    double mid = TimeWhen([] { return ActiveScene() == "MidLoading"; });
    EXPECT_GE(mid - start, 0.1);
    EXPECT_LT(mid - start, 0.2);
    EXPECT_FALSE(Shown(UITagType::UIStart));
    // The park belongs to the main scene and goes with it; it is found again once that scene is
    // back.
    EXPECT_EQ(eng::GameObject::Find("ParkManager"), nullptr);

    // Second stage: the target is loaded but stays held until the 2 s bar has filled.
    EXPECT_TRUE(host.RunUntil([&] { return panel->InLoadingTarScene; }, 20));
    EXPECT_GE(eng::Time::realtimeSinceStartup() - mid, 0.05);
    // Stops 0.1 s short of the full bar to show that the target is still held back.
    host.RunUntil([&] { return eng::Time::realtimeSinceStartup() >= start + 1.9; }, 200);
    EXPECT_EQ(ActiveScene(), "MidLoading");
    EXPECT_FALSE(panel->EnableToTarScene);

    double back = TimeWhen([] { return ActiveScene() == "MainScene"; });
    EXPECT_GE(back - start, 2.0);
    EXPECT_LT(back - start, 2.1);
    // One more frame lets the panel finish the change after the scene has become active.
    host.RunFrames(1);
    EXPECT_TRUE(Shown(UITagType::UIPlay));
    EXPECT_FALSE(Shown(UITagType::UIMidLoading));
    // Comparing the whole list also proves that the callback ran exactly once, with the new panel
    // already up and the loading panel still covering it.
    EXPECT_EQ(order, (std::vector<std::string>{"loaded, play shown yes, panel shown yes"}));
    // Hiding forgets the panels and the callback; the target and style stay.
    EXPECT_FALSE(panel->HideUIs.has_value());
    EXPECT_FALSE(panel->ShowUIs.has_value());
    EXPECT_FALSE(static_cast<bool>(panel->SceneLoadedAct));
    EXPECT_EQ(panel->NextScene, "MainScene");
    EXPECT_NE(eng::GameObject::Find("ParkManager"), nullptr);
}

TEST_F(ModeSwitch, MonsterStyleAndMessagesTheScreenDoesNotKnow) {
    // The style is set before the panel is shown, as the panel picks its images from it.
    UIMidLoading::LoadingType = UIMidLoading::Monster;
    UIManager::ShowUI(UITagType::UIMidLoading);
    auto* panel = UIManager::Get<UIMidLoading>(UITagType::UIMidLoading);
    MessageMgr::SendMessage("MidLoading", MessageKeyValue("NextScene", std::string("MainScene")));
    // A key the screen doesn't know, then an empty value and an empty list: each must leave the
    // panel lists unset, and the switch must still finish.
    MessageMgr::SendMessage("MidLoading", MessageKeyValue("Speed", 3));
    MessageMgr::SendMessage("MidLoading", MessageKeyValue("HideUIs", std::any()));
    MessageMgr::SendMessage("MidLoading", MessageKeyValue("ShowUIs", std::vector<std::string>{}));
    EXPECT_TRUE(panel->MonsterLoading->activeSelf());
    EXPECT_FALSE(panel->TRLoading->activeSelf());
    EXPECT_EQ(panel->SliderImg.get(), panel->MonsterBarImg.get());
    EXPECT_FALSE(panel->HideUIs.has_value());
    EXPECT_FALSE(panel->ShowUIs.has_value());
    EXPECT_TRUE(host.RunUntil([] { return !Shown(UITagType::UIMidLoading); }, 70 * 3));
    EXPECT_EQ(ActiveScene(), "MainScene");
    // Nothing was hidden on the way.
    EXPECT_TRUE(Shown(UITagType::UIStart));
}
