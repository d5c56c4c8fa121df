/*
 * Launches the game in a simulated host and checks that start-up builds the first park without
 * logging errors and that the core objects survive a scene change.
 */
#include <gtest/gtest.h>

#include "core/AppInit.h"
#include "core/UIManager.h"
#include "engine/core/SceneManager.h"
#include "park/MergeInfoMgr.h"
#include "tests/support/GameHost.h"
#include "tests/support/LogCapture.h"

TEST(Launch, AFreshInstallStartsUpAndBuildsItsFirstParkWithoutErrors) {
    GameHost host;
    LogCapture log;
    host.Launch();
    ASSERT_NE(AppInit::Instance(), nullptr);
    host.RunFrames(1);  // the panel manager's first frame shows the start-loading panel
    EXPECT_TRUE(UIManager::IsUIActiveByTag(UITagType::UIStartLoading));
    EXPECT_TRUE(MergeInfoMgr::Instance().ParkUnits().parkUnits.empty()) << "the park waits for the first-run set-up";
    // At about 70 frames a second, 110 frames come to roughly 1.57 s, just enough for the delayed
    // set-up to run.
    host.RunFrames(110);  // past 1.5 s of real time
    EXPECT_EQ(MergeInfoMgr::Instance().ParkUnits().parkUnits.size(), 33u);
    for (const auto& line : log.Lines(eng::LogLevel::Error)) ADD_FAILURE() << line.text;
}

TEST(Launch, TheInitialiserAndCanvasOutliveASceneChange) {
    GameHost host;
    host.Launch();
    // The builder adds nothing, so whatever is found afterwards must have been carried over from
    // the launch scene.
    eng::SceneManager::RegisterBuilder("Elsewhere", [] {});
    eng::SceneManager::LoadScene("Elsewhere");
    host.RunFrames(2);
    EXPECT_NE(AppInit::Instance(), nullptr);
    EXPECT_NE(UIManager::Canvas(), nullptr);
}
